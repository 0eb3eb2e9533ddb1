<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>DFUMain</name>
    <message>
        <source>QH77 Device Firmware Upgrade tool</source>
        <translation>QH77 固件升级</translation>
    </message>
    <message>
        <source>Open Upgrade File</source>
        <translation>打开固件文件</translation>
    </message>
    <message>
        <source>Connect Device</source>
        <translation>连接设备</translation>
    </message>
    <message>
        <source>Upgrade</source>
        <translation>升级</translation>
    </message>
    <message>
        <source>Backgrade(if exist)</source>
        <translation>降级（如有）</translation>
    </message>
    <message>
        <source>refresh</source>
        <translation>刷新</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>错误</translation>
    </message>
    <message>
        <source>The instrument asked for block %1 of %2 bytes, more than one frame can carry (%3 bytes at most). The block was not sent and the upgrade cannot go on.</source>
        <translation>仪器请求的第 %1 块有 %2 字节，超过一帧所能携带的长度（最多 %3 字节）。该块没有发送，升级无法继续。</translation>
    </message>
    <message>
        <source>bin File</source>
        <translation>二进制固件文件</translation>
    </message>
    <message>
        <source>hex File</source>
        <translation>十六进制固件文件</translation>
    </message>
    <message>
        <source>all file</source>
        <translation>所有文件</translation>
    </message>
    <message>
        <source>Upgrade finished: all %1 bytes sent; the instrument left the link.</source>
        <translation>升级完成：%1 字节已全部发送；仪器已断开连接。</translation>
    </message>
    <message>
        <source>Upgrade finished: all %1 bytes sent; the instrument reported the end of the upgrade (status 0).</source>
        <translation>升级完成：%1 字节已全部发送；仪器报告升级结束（状态 0）。</translation>
    </message>
    <message>
        <source>Upgrade finished: %1 of %2 bytes sent; the instrument left the link.</source>
        <translation>升级完成：已发送 %1 / %2 字节；仪器已断开连接。</translation>
    </message>
    <message>
        <source>Upgrade finished: %1 of %2 bytes sent; the instrument reported the end of the upgrade (status 0).</source>
        <translation>升级完成：已发送 %1 / %2 字节；仪器报告升级结束（状态 0）。</translation>
    </message>
    <message>
        <source>Note</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>The upgrade was interrupted: the link closed after %1% of the firmware was sent (%2 of %3 bytes). Start the instrument&apos;s loader again, connect, and repeat the upgrade.</source>
        <translation>升级中断：固件发送了 %1%（%2 / %3 字节）后连接已关闭。请重新启动仪器的引导程序，连接后再次升级。</translation>
    </message>
    <message>
        <source>Warning: the instrument has requested no firmware block for %1 seconds (%2% sent). The upgrade goes on if it asks again; otherwise disconnect, start the instrument&apos;s loader again and repeat the upgrade.</source>
        <translation>警告：仪器已有 %1 秒没有请求固件块（已发送 %2%）。仪器再次请求时升级继续；否则请断开连接，重新启动仪器的引导程序后再次升级。</translation>
    </message>
    <message>
        <source>Warning: the instrument has requested no firmware block for %1 seconds since the upgrade command. It may still be erasing its memory: the upgrade goes on if it asks. Otherwise disconnect, start the instrument&apos;s loader again and repeat the upgrade.</source>
        <translation>警告：发出升级命令后，仪器已有 %1 秒没有请求固件块。它可能仍在擦除存储器：一旦请求，升级即继续。否则请断开连接，重新启动仪器的引导程序后再次升级。</translation>
    </message>
    <message>
        <source>device disconnected </source>
        <translation>设备未连接。</translation>
    </message>
    <message>
        <source>No Firmware file</source>
        <translation>未打开固件文件</translation>
    </message>
    <message>
        <source>Ready</source>
        <translation>就绪</translation>
    </message>
    <message>
        <source>Sending stalled</source>
        <translation>发送停滞</translation>
    </message>
    <message>
        <source>Sending firmware</source>
        <translation>正在发送固件</translation>
    </message>
    <message>
        <source>No block requested</source>
        <translation>仪器未请求固件块</translation>
    </message>
    <message>
        <source>Waiting for the instrument</source>
        <translation>等待仪器</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开连接</translation>
    </message>
    <message>
        <source>固件校验错误</source>
        <translation>固件校验错误</translation>
    </message>
    <message>
        <source>Device Current Version </source>
        <translation>设备固件版本：</translation>
    </message>
    <message>
        <source>Device UUID </source>
        <translation>设备 UUID：</translation>
    </message>
    <message>
        <source>No instrument found (USB ID %1:%2). Plug it in, then press refresh.</source>
        <translation>未找到仪器（USB ID %1:%2）。请连接仪器，然后按“刷新”。</translation>
    </message>
    <message>
        <source>open hex File</source>
        <translation>打开固件文件</translation>
    </message>
    <message>
        <source>Please open upgrade Firmware file before upgrade</source>
        <translation>升级前请先打开固件文件。</translation>
    </message>
    <message>
        <source>An upgrade is already under way on this connection; the instrument may still be preparing for it. To start again, disconnect, start the instrument&apos;s loader again, connect and repeat the upgrade.</source>
        <translation>此连接上已有一次升级正在进行，仪器可能仍在为其做准备。如需重新开始，请断开连接，重新启动仪器的引导程序，连接后再次升级。</translation>
    </message>
    <message>
        <source>fileName </source>
        <translation>文件：</translation>
    </message>
    <message>
        <source>version %1</source>
        <translation>版本 %1</translation>
    </message>
    <message>
        <source>len %1 Bytes</source>
        <translation>大小 %1 字节</translation>
    </message>
    <message>
        <source>CRC 0x</source>
        <translation>CRC 0x</translation>
    </message>
    <message>
        <source>creat time </source>
        <translation>文件时间：</translation>
    </message>
</context>
</TS>
