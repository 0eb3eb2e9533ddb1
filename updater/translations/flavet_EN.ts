<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DFUMain</name>
    <message>
        <source>QH77 Device Firmware Upgrade tool</source>
        <translation>QH77 Firmware Update Tool</translation>
    </message>
    <message>
        <source>Open Upgrade File</source>
        <translation>Open Firmware File</translation>
    </message>
    <message>
        <source>Connect Device</source>
        <translation>Connect Device</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>Upgrade</translation>
    </message>
    <message>
        <source>Backgrade(if exist)</source>
        <translation>Downgrade (if any)</translation>
    </message>
    <message>
        <source>refresh</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>device disconnected </source>
        <translation>Device disconnected. </translation>
    </message>
    <message>
        <source>No Firmware file</source>
        <translation>No firmware file</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>Ready</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>固件校验错误</source>
        <translation> firmware check failed</translation>
    </message>
    <message>
        <source>Device Current Version </source>
        <translation>Device firmware version: </translation>
    </message>
    <message>
        <source>Device UUID </source>
        <translation>Device UUID: </translation>
    </message>
    <message>
        <source>open hex File</source>
        <translation>Open firmware file</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Please open upgrade Firmware file before upgrade</source>
        <translation>Please open a firmware file before upgrading.</translation>
    </message>
    <message>
        <source>fileName </source>
        <translation>File: </translation>
    </message>
    <message>
        <source>version %1</source>
        <translation>Version %1</translation>
    </message>
    <message>
        <source>len %1 Bytes</source>
        <translation>Size: %1 bytes</translation>
    </message>
    <message>
        <source>CRC 0x</source>
        <translation>CRC 0x</translation>
    </message>
    <message>
        <source>The instrument requested no firmware block for %1 seconds, so the upgrade stopped waiting. Check the connection and start the upgrade again.</source>
        <translation>The instrument requested no firmware block for %1 seconds, so the upgrade stopped waiting. Check the connection and start the upgrade again.</translation>
    </message>
    <message>
        <source>The instrument asked for block %1 of %2 bytes, more than one frame can carry (%3 bytes at most). The block was not sent and the upgrade cannot go on.</source>
        <translation>The instrument asked for block %1 of %2 bytes, more than one frame can carry (%3 bytes at most). The block was not sent and the upgrade cannot go on.</translation>
    </message>
    <message>
        <source>No instrument found (USB ID %1:%2). Plug it in, then press refresh.</source>
        <translation>No instrument found (USB ID %1:%2). Plug it in, then press Refresh.</translation>
    </message>
</context>
</TS>
