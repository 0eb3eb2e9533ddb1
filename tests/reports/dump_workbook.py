#!/usr/bin/env python3
"""Prints an .xlsx workbook as JSON, read with openpyxl as a user's tools read it:
each sheet's name, every cell that has a value or a border (value, type,
number format, whether all four sides are thin), column widths and the
pictures' anchors and sizes."""
import datetime
import json
import posixpath
import sys
import xml.etree.ElementTree as ET
import zipfile

import openpyxl
from openpyxl.utils import get_column_letter

NS = {
    "xdr": "http://schemas.openxmlformats.org/drawingml/2006/spreadsheetDrawing",
    "a": "http://schemas.openxmlformats.org/drawingml/2006/main",
    "rel": "http://schemas.openxmlformats.org/package/2006/relationships",
    "main": "http://schemas.openxmlformats.org/spreadsheetml/2006/main",
    "r": "http://schemas.openxmlformats.org/officeDocument/2006/relationships",
}


def pictures(path):
    """Anchors of the pictures of each sheet, by sheet name (openpyxl needs
    Pillow for its own image list, so the drawing parts are read directly)."""
    result = {}
    with zipfile.ZipFile(path) as z:
        book = ET.fromstring(z.read("xl/workbook.xml"))
        rels = ET.fromstring(z.read("xl/_rels/workbook.xml.rels"))
        targets = {r.get("Id"): r.get("Target") for r in rels.findall("rel:Relationship", NS)}
        for sheet in book.find("main:sheets", NS):
            name = sheet.get("name")
            target = posixpath.normpath(posixpath.join("xl", targets[sheet.get("{%s}id" % NS["r"])]))
            rel_path = posixpath.join(posixpath.dirname(target), "_rels", posixpath.basename(target) + ".rels")
            found = []
            if rel_path in z.namelist():
                for r in ET.fromstring(z.read(rel_path)).findall("rel:Relationship", NS):
                    if not r.get("Type").endswith("/drawing"):
                        continue
                    drawing = posixpath.normpath(posixpath.join(posixpath.dirname(target), r.get("Target")))
                    root = ET.fromstring(z.read(drawing))
                    for anchor in root:
                        start = anchor.find("xdr:from", NS)
                        ext = anchor.find(".//a:ext", NS)
                        found.append({
                            "col": int(start.find("xdr:col", NS).text),
                            "row": int(start.find("xdr:row", NS).text),
                            "colOff": int(start.find("xdr:colOff", NS).text),
                            "rowOff": int(start.find("xdr:rowOff", NS).text),
                            "width": round(int(ext.get("cx")) / 9525),
                            "height": round(int(ext.get("cy")) / 9525),
                        })
            result[name] = found
    return result


def main():
    path = sys.argv[1]
    book = openpyxl.load_workbook(path)
    pics = pictures(path)
    out = []
    for ws in book.worksheets:
        cells = {}
        for row in ws.iter_rows():
            for c in row:
                b = c.border
                bordered = all(s is not None and s.style == "thin" for s in (b.left, b.right, b.top, b.bottom))
                if c.value is None and not bordered:
                    continue
                v = c.value
                if isinstance(v, datetime.datetime):
                    kind, v = "datetime", v.isoformat(timespec="milliseconds")
                elif isinstance(v, bool):
                    kind = "bool"
                elif isinstance(v, int):
                    kind = "int"
                elif isinstance(v, float):
                    kind = "float"
                elif v is None:
                    kind = "empty"
                else:
                    kind, v = "text", str(v)
                cells[c.coordinate] = {"v": v, "t": kind, "fmt": c.number_format, "border": bordered,
                                       "align": c.alignment.horizontal}
        widths = {}
        for i in range(1, 16):
            letter = get_column_letter(i)
            dim = ws.column_dimensions.get(letter)
            if dim is not None and dim.width:
                widths[letter] = dim.width
        out.append({"name": ws.title, "cells": cells, "widths": widths, "pictures": pics.get(ws.title, [])})
    json.dump(out, sys.stdout, ensure_ascii=False)


if __name__ == "__main__":
    main()
