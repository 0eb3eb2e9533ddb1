<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>DFUMain</name>
    <message>
        <source>QH77 Device Firmware Upgrade tool</source>
        <translation>QH77 Firmware Upgrade</translation>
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
        <source>The instrument asked for block %1 of %2 bytes, more than one frame can carry (%3 bytes at most). The block was not sent and the upgrade cannot go on.</source>
        <translation>The instrument asked for block %1 of %2 bytes, more than one frame can carry (%3 bytes at most). The block was not sent and the upgrade cannot go on.</translation>
    </message>
    <message>
        <source>No instrument found (USB ID %1:%2). Plug it in, then press refresh.</source>
        <translation>No instrument found (USB ID %1:%2). Plug it in, then press Refresh.</translation>
    </message>
    <message>
        <source>Upgrade finished: all %1 bytes sent; the instrument left the link.</source>
        <translation>Upgrade finished: all %1 bytes sent; the instrument left the link.</translation>
    </message>
    <message>
        <source>Upgrade finished: all %1 bytes sent; the instrument reported the end of the upgrade (status 0).</source>
        <translation>Upgrade finished: all %1 bytes sent; the instrument reported the end of the upgrade (status 0).</translation>
    </message>
    <message>
        <source>The upgrade was interrupted: the link closed after %1% of the firmware was sent (%2 of %3 bytes). Start the instrument&apos;s loader again, connect, and repeat the upgrade.</source>
        <translation>The upgrade was interrupted: the link closed after %1% of the firmware was sent (%2 of %3 bytes). Start the instrument&apos;s loader again, connect, and repeat the upgrade.</translation>
    </message>
    <message>
        <source>Warning: the instrument has requested no firmware block for %1 seconds (%2% sent). The upgrade goes on if it asks again; otherwise disconnect, start the instrument&apos;s loader again and repeat the upgrade.</source>
        <translation>Warning: the instrument has requested no firmware block for %1 seconds (%2% sent). The upgrade goes on if it asks again; otherwise disconnect, start the instrument&apos;s loader again and repeat the upgrade.</translation>
    </message>
    <message>
        <source>Warning: the instrument has requested no firmware block for %1 seconds since the upgrade command. It may still be erasing its memory: the upgrade goes on if it asks. Otherwise disconnect, start the instrument&apos;s loader again and repeat the upgrade.</source>
        <translation>Warning: the instrument has requested no firmware block for %1 seconds since the upgrade command. It may still be erasing its memory: the upgrade goes on if it asks. Otherwise disconnect, start the instrument&apos;s loader again and repeat the upgrade.</translation>
    </message>
    <message>
        <source>Sending stalled</source>
        <translation>Sending stalled</translation>
    </message>
    <message>
        <source>Sending firmware</source>
        <translation>Sending firmware</translation>
    </message>
    <message>
        <source>No block requested</source>
        <translation>No block requested</translation>
    </message>
    <message>
        <source>Waiting for the instrument</source>
        <translation>Waiting for the instrument</translation>
    </message>
    <message>
        <source>An upgrade is already under way on this connection; the instrument may still be preparing for it. To start again, disconnect, start the instrument&apos;s loader again, connect and repeat the upgrade.</source>
        <translation>An upgrade is already under way on this connection; the instrument may still be preparing for it. To start again, disconnect, start the instrument&apos;s loader again, connect and repeat the upgrade.</translation>
    </message>
    <message>
        <source>Upgrade finished: %1 of %2 bytes sent; the instrument left the link.</source>
        <translation>Upgrade finished: %1 of %2 bytes sent; the instrument left the link.</translation>
    </message>
    <message>
        <source>Upgrade finished: %1 of %2 bytes sent; the instrument reported the end of the upgrade (status 0).</source>
        <translation>Upgrade finished: %1 of %2 bytes sent; the instrument reported the end of the upgrade (status 0).</translation>
    </message>
    <message>
        <source>bin File</source>
        <translation>Binary firmware files</translation>
    </message>
    <message>
        <source>hex File</source>
        <translation>HEX firmware files</translation>
    </message>
    <message>
        <source>all file</source>
        <translation>All files</translation>
    </message>
    <message>
        <source>creat time </source>
        <translation>File time: </translation>
    </message>
</context>
</TS>
