<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="zh_CN">
<context>
    <name>AnalysisPanel</name>
    <message>
        <source>项目</source>
        <translation>Figure</translation>
    </message>
    <message>
        <source>数值</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>是（能力指数和离群值不计算）</source>
        <translation>Yes (no capability indices or outliers)</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>读数个数 n</source>
        <translation>Numeric n</translation>
    </message>
    <message>
        <source>读数总数</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>最大值</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>最小值</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>平均值</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>标准差</source>
        <translation>Std. dev.</translation>
    </message>
    <message>
        <source>极差</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>变异系数</source>
        <translation>CV</translation>
    </message>
    <message>
        <source>低于下限</source>
        <translation>Below lower</translation>
    </message>
    <message>
        <source>高于上限</source>
        <translation>Above upper</translation>
    </message>
    <message>
        <source>限值之内</source>
        <translation>In limits</translation>
    </message>
    <message>
        <source>离群值（序号）</source>
        <translation>Outliers</translation>
    </message>
    <message>
        <source>混合单位</source>
        <translation>Mixed units</translation>
    </message>
    <message>
        <source>分布直方图</source>
        <translation>Distribution histogram</translation>
    </message>
    <message>
        <source>当前测量数值读数的分布：按 Sturges 规则分组的直方图、拟合的正态分布曲线、上下限和平均值</source>
        <translation>The distribution of the current measurement&apos;s numeric readings: a histogram in bins by Sturges&apos; rule, the fitted normal curve, the limits and the mean</translation>
    </message>
    <message>
        <source>读数含多种单位：不画拟合正态分布，不计算能力指数和离群值。</source>
        <translation>The readings have more than one unit: no fitted normal curve, capability indices or outliers.</translation>
    </message>
    <message>
        <source>数值读数少于两个或全部相等：不画拟合正态分布。</source>
        <translation>Fewer than two numeric readings, or all equal: no fitted normal curve.</translation>
    </message>
    <message>
        <source>离群值（Grubbs 检验）：第 %1 个读数</source>
        <translation>Outliers (Grubbs&apos; test): reading %1</translation>
    </message>
    <message>
        <source>%1 个</source>
        <translation>%1 found</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>此测量没有数值读数，无分布可画。</source>
        <translation>This measurement has no numeric readings: there is no distribution to draw.</translation>
    </message>
</context>
<context>
    <name>BlockForm</name>
    <message>
        <source>编辑试块</source>
        <translation>Edit Test Block</translation>
    </message>
    <message>
        <source>添加试块</source>
        <translation>Add Test Block</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>标称值</source>
        <translation>Certified value</translation>
    </message>
    <message>
        <source>冲击装置</source>
        <translation>Impact device</translation>
    </message>
    <message>
        <source>不确定度</source>
        <translation>Uncertainty</translation>
    </message>
    <message>
        <source>有效期至</source>
        <translation>Valid until</translation>
    </message>
    <message>
        <source>使用本试块自己的允许值</source>
        <translation>Use this block&apos;s own tolerances</translation>
    </message>
    <message>
        <source>允许误差</source>
        <translation>Error tolerance</translation>
    </message>
    <message>
        <source>允许重复性</source>
        <translation>Repeatability tolerance</translation>
    </message>
    <message>
        <source>默认允许值：误差 ±%1 HL，重复性 %2 HL</source>
        <translation>Default tolerances: error ±%1 HL, repeatability %2 HL</translation>
    </message>
</context>
<context>
    <name>ChartsPanel</name>
    <message>
        <source>直方图</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>当前测量的数值读数，每个读数一根柱，颜色表示低于、介于或高于上下限</source>
        <translation>The current measurement&apos;s numeric readings, one bar each, coloured by whether they are below, within or above the limits</translation>
    </message>
    <message>
        <source>折线图</source>
        <translation>Line Chart</translation>
    </message>
    <message>
        <source>当前测量的数值读数，按顺序连成折线</source>
        <translation>The current measurement&apos;s numeric readings, joined in order as a line</translation>
    </message>
</context>
<context>
    <name>DistributionChart</name>
    <message>
        <source>频数</source>
        <translation>Count</translation>
    </message>
    <message>
        <source>正态拟合</source>
        <translation>Normal</translation>
    </message>
    <message>
        <source>均值</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>限值</source>
        <translation>Limits</translation>
    </message>
</context>
<context>
    <name>ExportPanel</name>
    <message>
        <source>导出数据</source>
        <translation>Export Data</translation>
    </message>
    <message>
        <source>文件已保存为 %1，但没有找到打开它的程序。</source>
        <translation>The file was saved as %1, but no program was found to open it.</translation>
    </message>
    <message>
        <source>已导出 %1</source>
        <translation>Exported %1</translation>
    </message>
    <message>
        <source>请选择需要导出的list数据</source>
        <translation>Please select the list data to export</translation>
    </message>
</context>
<context>
    <name>FormExport</name>
    <message>
        <source>Form</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>Excel</source>
        <translation>Excel</translation>
    </message>
    <message>
        <source>PDF</source>
        <translation>PDF</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
</context>
<context>
    <name>FormNewTable</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>档案名称</source>
        <translation>Archive name</translation>
    </message>
</context>
<context>
    <name>FormReadDevData</name>
    <message>
        <source>从以下编号开始和结束读取</source>
        <translation>First and last number to read</translation>
    </message>
    <message>
        <source>起始编号不能大于结束编号</source>
        <translation>The first number cannot be greater than the last.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>FormRename</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
</context>
<context>
    <name>Instrument</name>
    <message>
        <source>（不完整 %1%2）</source>
        <translation> (incomplete %1%2)</translation>
    </message>
    <message>
        <source>没有选中的测量，实时数据 %1 未保存。请选择或新建测量。</source>
        <translation>No Measurement is selected: live reading %1 was not kept. Select or create a Measurement.</translation>
    </message>
    <message>
        <source>实时 %1 %2</source>
        <translation>Live %1 %2</translation>
    </message>
    <message>
        <source>实时数据 %1 与测量“%2”的单位 %3 不同，已在其后新建测量“%4”接收。</source>
        <translation>Live reading %1 is not in the unit %3 of Measurement “%2”: a new Measurement “%4” after it receives it.</translation>
    </message>
    <message>
        <source>实时数据：不保存（没有选中的测量）</source>
        <translation>Live readings: not kept (no measurement selected)</translation>
    </message>
    <message>
        <source>实时数据 → “%1”</source>
        <translation>Live readings → “%1”</translation>
    </message>
    <message>
        <source>实时数据 → “%1”（%2）</source>
        <translation>Live readings → “%1” (%2)</translation>
    </message>
</context>
<context>
    <name>InstrumentPanel</name>
    <message>
        <source>读取全部数据</source>
        <translation>Read all data</translation>
    </message>
    <message>
        <source>从编号开始..</source>
        <translation>From number..</translation>
    </message>
    <message>
        <source>已连接设备</source>
        <translation>Device connected</translation>
    </message>
    <message>
        <source>未连接设备</source>
        <translation>No device connected</translation>
    </message>
    <message>
        <source>断开连接</source>
        <translation>Disconnect</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>未找到可连接的设备，请检查是否连接设备，或驱动是否正常。</source>
        <translation>No instrument found to connect to. Please check that the instrument is plugged in and its driver works.</translation>
    </message>
    <message>
        <source>请先连接设备</source>
        <translation>Please connect the instrument first.</translation>
    </message>
    <message>
        <source>读取数据</source>
        <translation>Read Data</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>取消中：设备仍在发送 %1/%2</source>
        <translation>Cancelling (sending %1/%2)</translation>
    </message>
    <message>
        <source>取消中：设备仍在发送 %1</source>
        <translation>Cancelling (sending %1)</translation>
    </message>
    <message>
        <source>正在读取第%1/%2条数据</source>
        <translation>Reading record %1/%2 ...</translation>
    </message>
    <message>
        <source>正在请求数据……</source>
        <translation>Asking for the records ...</translation>
    </message>
    <message>
        <source>正在读取编号%1 的图片</source>
        <translation>Reading picture %1 ...</translation>
    </message>
    <message>
        <source>正在请求图片……</source>
        <translation>Asking for the pictures ...</translation>
    </message>
    <message>
        <source>已读取 %1 条记录，已添加档案“%2”。</source>
        <translation>Read %1 records; added the archive “%2”.</translation>
    </message>
    <message>
        <source>读取数据时连接已断开</source>
        <translation>The connection was lost while reading records</translation>
    </message>
    <message>
        <source>已取消读取数据</source>
        <translation>Reading records was cancelled</translation>
    </message>
    <message>
        <source>%1：没有完整收到的记录，没有添加档案。</source>
        <translation>%1: no record came whole; no archive was added.</translation>
    </message>
    <message>
        <source>%1：完整收到 %2 条记录（最后编号 %3）。
是否保留为不完整的档案“%4”？
选择“否”则丢弃这些记录。</source>
        <translation>%1: %2 records came whole (the last is number %3).
Keep them as the incomplete archive “%4”?
“No” discards them.</translation>
    </message>
    <message>
        <source>已添加不完整的档案“%1”。</source>
        <translation>Added the incomplete archive “%1”.</translation>
    </message>
    <message>
        <source>已丢弃 %1 条不完整的记录。</source>
        <translation>Discarded %1 records of an incomplete transfer.</translation>
    </message>
</context>
<context>
    <name>LinkHandler</name>
    <message>
        <source>收到未通过帧头检验数据</source>
        <translation>Received data that failed the header check</translation>
    </message>
    <message>
        <source>收到未通过长度检验数据</source>
        <translation>Received data that failed the length check</translation>
    </message>
    <message>
        <source>收到未通过和检验数据</source>
        <translation>Received data that failed the sum check</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>QH77 里氏硬度计</source>
        <translation>QH77 Leeb Hardness Tester</translation>
    </message>
    <message>
        <source>QH 77 里氏硬度计</source>
        <translation>QH 77 Leeb Hardness Tester</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Connect</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>New</translation>
    </message>
    <message>
        <source>读取数据</source>
        <translation>Read Data</translation>
    </message>
    <message>
        <source>读取图片</source>
        <translation>Read Pictures</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>Export</translation>
    </message>
    <message>
        <source>设定</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>Firmware</translation>
    </message>
    <message>
        <source> 打开</source>
        <translation> Open</translation>
    </message>
    <message>
        <source>存储</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>Folder</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>Move Up</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source> 数据</source>
        <translation> Data</translation>
    </message>
    <message>
        <source>直方图</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>折线图</source>
        <translation>Line Chart</translation>
    </message>
    <message>
        <source>表格</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>页</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>测量次数：</source>
        <translation>Reading:</translation>
    </message>
    <message>
        <source>测量值：</source>
        <translation>Value:</translation>
    </message>
    <message>
        <source>导入图片</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>暂无图片显示，快去导入图片吧</source>
        <translation>No picture yet. Import one!</translation>
    </message>
    <message>
        <source>硬度/强度</source>
        <translation>Hardness/Strength</translation>
    </message>
    <message>
        <source>请选择</source>
        <translation>Select</translation>
    </message>
    <message>
        <source>冲击次数</source>
        <translation>Impacts</translation>
    </message>
    <message>
        <source>次</source>
        <translation> times</translation>
    </message>
    <message>
        <source>记录一些备注信息....</source>
        <translation>Notes for the report...</translation>
    </message>
    <message>
        <source>测量材料</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>阈值上限</source>
        <translation>Upper Limit</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>阈值下限</source>
        <translation>Lower Limit</translation>
    </message>
    <message>
        <source>冲击装置</source>
        <translation>Impact Device</translation>
    </message>
    <message>
        <source>读取设置</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>冲击方向</source>
        <translation>Direction</translation>
    </message>
    <message>
        <source>写入设备</source>
        <translation>Write</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>Date/Time</translation>
    </message>
    <message>
        <source>数据</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>最大值</source>
        <translation>Max</translation>
    </message>
    <message>
        <source>最小值</source>
        <translation>Min</translation>
    </message>
    <message>
        <source>平均值</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>S.Dev</source>
        <translation>S.Dev</translation>
    </message>
    <message>
        <source>新建档案</source>
        <translation>New Archive</translation>
    </message>
    <message>
        <source>新建测量</source>
        <translation>New Measurement</translation>
    </message>
    <message>
        <source>编号 </source>
        <translation>No. </translation>
    </message>
    <message>
        <source>档案列表</source>
        <translation>Archive list</translation>
    </message>
    <message>
        <source>档案及其测量；选中一个测量即在数据表、统计和图表中显示</source>
        <translation>Archives and their measurements; selecting a measurement shows it in the table, statistics and charts</translation>
    </message>
    <message>
        <source>测量数据表</source>
        <translation>Readings table</translation>
    </message>
    <message>
        <source>当前测量的读数：编号、日期时间、数据；右键菜单可复制、删除和标记</source>
        <translation>Readings of the current measurement: number, date and time, data; the context menu copies, deletes and marks them</translation>
    </message>
    <message>
        <source>测量图片</source>
        <translation>Measurement picture</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>Minimise</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>Maximise</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>标志</source>
        <translation>Logo</translation>
    </message>
    <message>
        <source>data Files</source>
        <translation>Data files</translation>
    </message>
    <message>
        <source>保存数据到文件</source>
        <translation>Save data to file</translation>
    </message>
    <message>
        <source>打开数据文件</source>
        <translation>Open data file</translation>
    </message>
    <message>
        <source>保存提示</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>数据有未保存的修改，是否在关闭前保存？</source>
        <translation>The data has unsaved changes. Save them before closing?</translation>
    </message>
    <message>
        <source>请选择需要同步的list数据</source>
        <translation>Please select the list data to sync</translation>
    </message>
    <message>
        <source>同步完成</source>
        <translation>Sync complete</translation>
    </message>
    <message>
        <source>文件“%1”有损坏，以下部分未能完整读出：</source>
        <translation>The file “%1” is damaged; these parts could not be read in full:</translation>
    </message>
    <message>
        <source>另有 %1 处损坏</source>
        <translation>and %1 more damaged places</translation>
    </message>
    <message>
        <source>是否添加能读出的内容？选“否”则不添加这个文件的任何内容。</source>
        <translation>Add what could be read? “No” adds nothing of this file.</translation>
    </message>
    <message>
        <source>无法启动固件升级程序：%1</source>
        <translation>The firmware updater could not be started: %1</translation>
    </message>
    <message>
        <source>恢复文件不可用（另一个工作台正在使用，或文件夹不可写）：未保存的数据不会自动备份</source>
        <translation>No recovery file (another workbench uses it, or the folder is not writable): unsaved data is not backed up automatically</translation>
    </message>
    <message>
        <source>另一个工作台正在使用 recovery.dat，本窗口的未保存数据备份在 %1</source>
        <translation>Another workbench uses recovery.dat; this window backs up its unsaved data in %1</translation>
    </message>
    <message>
        <source>无法写入恢复文件：%1</source>
        <translation>Cannot write the recovery file: %1</translation>
    </message>
    <message>
        <source>恢复文件已移至“%1”。</source>
        <translation>The recovery file was moved to &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>恢复文件保留在“%1”。</source>
        <translation>The recovery file stays in &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>恢复文件已移至 %1</source>
        <translation>The recovery file was moved to %1</translation>
    </message>
    <message>
        <source>上次运行留下了未保存的数据（恢复文件写于 %1）：%2 个档案，%3 个测量，%4 个读数。
是否恢复这些数据？</source>
        <translation>The last run left unsaved data (recovery file written %1): %2 archives, %3 measurements, %4 readings.
Restore this data?</translation>
    </message>
    <message>
        <source>恢复未保存的数据</source>
        <translation>Restore unsaved data</translation>
    </message>
    <message>
        <source>数据有未保存的修改，是否在清空前保存？</source>
        <translation>The data has unsaved changes. Save them before clearing the list?</translation>
    </message>
    <message>
        <source>分析</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>还没有收到设备的设置，请先连接设备并读取设置。没有同步。</source>
        <translation>No settings have come from the instrument yet. Connect it and read its settings first. Nothing was synced.</translation>
    </message>
    <message>
        <source>设备的单位 %1 与测量“%2”中读数的单位 %3 不同，同步会改变读数的含义。没有同步。</source>
        <translation>The instrument is set to %1, but the readings of measurement “%2” are in %3: syncing would change what the readings mean. Nothing was synced.</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>未命名</source>
        <translation>Untitled</translation>
    </message>
    <message>
        <source>是否清空现有列表数据？
选“否”则把文件中的档案添加到现有档案之后。</source>
        <translation>Clear the current list?
No adds the file&apos;s archives after the ones shown.</translation>
    </message>
    <message>
        <source>同步信息到测量</source>
        <translation>Sync info to measurement</translation>
    </message>
    <message>
        <source>核查</source>
        <translation>Verification</translation>
    </message>
    <message>
        <source>试块…</source>
        <translation>Test Blocks…</translation>
    </message>
    <message>
        <source>核查仪器…</source>
        <translation>Verify Instrument…</translation>
    </message>
    <message>
        <source>核查记录…</source>
        <translation>Verification Log…</translation>
    </message>
    <message>
        <source>核查已记录：%1 %2</source>
        <translation>Verification logged: %1 %2</translation>
    </message>
    <message>
        <source>合格</source>
        <translation>PASS</translation>
    </message>
    <message>
        <source>不合格</source>
        <translation>FAIL</translation>
    </message>
</context>
<context>
    <name>PicturesPanel</name>
    <message>
        <source>读取全部图片</source>
        <translation>Read all pictures</translation>
    </message>
    <message>
        <source>从编号开始..</source>
        <translation>From number..</translation>
    </message>
    <message>
        <source>图片缓冲区</source>
        <translation>Picture buffer</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>Save picture</translation>
    </message>
    <message>
        <source>请先连接设备</source>
        <translation>Please connect the instrument first.</translation>
    </message>
    <message>
        <source>从设备读取图片，可能需要比较长的等待时间，是否继续？</source>
        <translation>Reading the pictures from the instrument can take a while. Continue?</translation>
    </message>
    <message>
        <source>缓冲区没有数据，请先从设备上读取。</source>
        <translation>The buffer is empty. Read pictures from the instrument first.</translation>
    </message>
    <message>
        <source>读取图片完成，是否自动同步到“从设备上传”的数据表？
或者自行通过右键同步</source>
        <translation>The pictures have been read. Synchronise them into the archives uploaded from the instrument now?
You can also synchronise later from the right-click menu.</translation>
    </message>
    <message>
        <source>无法创建文件，请使用管理员权限运行程序。</source>
        <translation>The file could not be created. Check that the folder exists and that you may write to it.</translation>
    </message>
    <message>
        <source>图片传输不完整（宣布 %1 张，收到 %2 张），没有保存和同步图片，请重新读取。</source>
        <translation>The picture transfer is incomplete (%1 announced, %2 received). No picture was saved or synchronised; please read them again.</translation>
    </message>
    <message>
        <source>保存到图像文件</source>
        <translation>Save as picture file</translation>
    </message>
    <message>
        <source>Image File</source>
        <translation>BMP image files</translation>
    </message>
    <message>
        <source>打开图像文件.</source>
        <translation>Open picture file.</translation>
    </message>
    <message>
        <source>Image Files</source>
        <translation>Image files</translation>
    </message>
    <message>
        <source>无法读取图片文件：%1</source>
        <translation>The picture file could not be read: %1</translation>
    </message>
    <message>
        <source>同步图片会根据编号名字同步，如果已存在数据则覆盖，是否继续？</source>
        <translation>Pictures are matched to measurements by number; existing pictures are replaced. Continue?</translation>
    </message>
    <message>
        <source>图片同步完成</source>
        <translation>Pictures synchronised.</translation>
    </message>
    <message>
        <source>有图片文件无法创建，请使用管理员权限运行程序。</source>
        <translation> Some picture files could not be created; run the program with administrator rights.</translation>
    </message>
    <message>
        <source>读取图片时连接已断开</source>
        <translation>The connection was lost while reading pictures</translation>
    </message>
    <message>
        <source>已取消读取图片</source>
        <translation>Reading pictures was cancelled</translation>
    </message>
    <message>
        <source>%1：没有完整收到的图片。</source>
        <translation>%1: no picture came whole.</translation>
    </message>
    <message>
        <source>%1：完整收到 %2 张图片（最后编号 %3），已保存到数据文件夹并列在图片页，可通过右键“同步图片数据”同步到测量。</source>
        <translation>%1: %2 pictures came whole (the last is number %3). They are saved in the data folder and listed on the pictures page; “Sync pictures” in the tree menu copies them into measurements.</translation>
    </message>
    <message>
        <source>请重新连接后再读取。</source>
        <translation> Connect again and read them again.</translation>
    </message>
    <message>
        <source>请重新连接后读取其余图片。</source>
        <translation> Connect again to read the rest.</translation>
    </message>
    <message>
        <source>同步图片数据</source>
        <translation>Sync picture data</translation>
    </message>
    <message>
        <source>导入图片</source>
        <translation>Import</translation>
    </message>
    <message>
        <source>删除图片</source>
        <translation>Delete picture</translation>
    </message>
</context>
<context>
    <name>PortAccess</name>
    <message>
        <source>无法打开端口：没有指定端口。</source>
        <translation>Cannot open the port: no port was named.</translation>
    </message>
    <message>
        <source>无法打开端口 %1：端口不接受这些通信设置。</source>
        <translation>Cannot open %1: the port does not accept these line settings.</translation>
    </message>
    <message>
        <source>端口 %1 已经打开。</source>
        <translation>The port %1 is open already.</translation>
    </message>
    <message>
        <source>无法打开端口 %1：设备不存在（已拔出？）。</source>
        <translation>Cannot open %1: no such device (was it unplugged?).</translation>
    </message>
    <message>
        <source>无法打开端口 %1：端口正被其他程序占用（例如固件升级程序或另一个工作台）。</source>
        <translation>Cannot open %1: the port is busy, another program (the firmware updater or a second workbench) holds it.</translation>
    </message>
    <message>
        <source>无法打开端口 %1：没有权限。请安装 udev 规则 70-qh77.rules。</source>
        <translation>Cannot open %1: permission denied. Install the udev rule 70-qh77.rules.</translation>
    </message>
    <message>
        <source>无法打开端口 %1：没有权限。该端口属于用户组 %2：请把您的用户加入该组并重新登录，或安装 udev 规则 70-qh77.rules。</source>
        <translation>Cannot open %1: permission denied. The port belongs to the group %2: add your user to that group and log in again, or install the udev rule 70-qh77.rules.</translation>
    </message>
    <message>
        <source>无法打开端口 %1：%2</source>
        <translation>Cannot open %1: %2</translation>
    </message>
    <message>
        <source>端口 %1 在 %2 秒内没有接收数据，连接已断开：请检查设备，然后重新连接。</source>
        <translation>The port %1 took no data for %2 s and the link was closed: check the instrument, then connect again.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>新建测量</source>
        <translation>New Measurement</translation>
    </message>
    <message>
        <source>新建档案</source>
        <translation>New Archive</translation>
    </message>
    <message>
        <source>数据提前结束（需要 %1 字节，只剩 %2 字节）</source>
        <translation>The data ends early (%1 bytes needed, only %2 left)</translation>
    </message>
    <message>
        <source>字符串长度 %1 不是偶数</source>
        <translation>String length %1 is not even</translation>
    </message>
    <message>
        <source>长度 %1 超出剩余的 %2 字节</source>
        <translation>Length %1 exceeds the remaining %2 bytes</translation>
    </message>
    <message>
        <source>无效的时间类型 %1</source>
        <translation>Invalid time type %1</translation>
    </message>
    <message>
        <source>无效的日期 %1</source>
        <translation>Invalid date %1</translation>
    </message>
    <message>
        <source>无效的时间 %1</source>
        <translation>Invalid time %1</translation>
    </message>
    <message>
        <source>无法读取时区</source>
        <translation>The time zone cannot be read</translation>
    </message>
    <message>
        <source>未知的时区 &quot;%1&quot;</source>
        <translation>Unknown time zone &quot;%1&quot;</translation>
    </message>
    <message>
        <source>无效的图片标记 %1</source>
        <translation>Invalid picture marker %1</translation>
    </message>
    <message>
        <source>图片不是完整的 PNG 文件</source>
        <translation>The picture is not a complete PNG file</translation>
    </message>
    <message>
        <source>图片尺寸 %1×%2 超出允许的大小</source>
        <translation>Picture size %1×%2 exceeds the allowed size</translation>
    </message>
    <message>
        <source>图片尺寸 %1×%2 与其数据量不符</source>
        <translation>Picture size %1×%2 does not match its data</translation>
    </message>
    <message>
        <source>图片无法解码</source>
        <translation>The picture cannot be decoded</translation>
    </message>
    <message>
        <source>数量 %1 超出剩余的 %2 字节所能容纳的</source>
        <translation>Count %1 is more than the remaining %2 bytes can hold</translation>
    </message>
    <message>
        <source>末尾有 %1 个多余字节</source>
        <translation>%1 surplus bytes at the end</translation>
    </message>
    <message>
        <source>档案 %1</source>
        <translation>Archive %1</translation>
    </message>
    <message>
        <source>测量 %1</source>
        <translation>Measurement %1</translation>
    </message>
    <message>
        <source>读数 %1</source>
        <translation>Reading %1</translation>
    </message>
    <message>
        <source>档案数量 %1 为负数</source>
        <translation>Archive count %1 is negative</translation>
    </message>
    <message>
        <source>第 %1 字节：%2</source>
        <translation>byte %1: %2</translation>
    </message>
    <message>
        <source>无法写入文件“%1”：%2。原有文件保持不变。</source>
        <translation>Cannot write the file “%1”: %2. The existing file is left unchanged.</translation>
    </message>
    <message>
        <source>文件过大，不是数据文件</source>
        <translation>The file is too large to be a data file</translation>
    </message>
    <message>
        <source>无法创建文件，请使用管理员权限运行程序。</source>
        <translation>Cannot create the file. Please run the program with administrator rights.</translation>
    </message>
    <message>
        <source>无法读取文件“%1”：%2</source>
        <translation>Cannot read the file “%1”: %2</translation>
    </message>
    <message>
        <source>文件“%1”已损坏或不是数据文件（%2）</source>
        <translation>The file “%1” is damaged or is not a data file (%2)</translation>
    </message>
    <message>
        <source>图片总量超出允许的大小</source>
        <translation>The pictures together exceed the allowed size</translation>
    </message>
    <message>
        <source>硬度制</source>
        <translation>Hardness</translation>
    </message>
    <message>
        <source>强度制</source>
        <translation>Strength</translation>
    </message>
    <message>
        <source>钢和铸钢</source>
        <translation>Steel and cast steel</translation>
    </message>
    <message>
        <source>合金工具钢</source>
        <translation>Alloy tool steel</translation>
    </message>
    <message>
        <source>不锈钢</source>
        <translation>Stainless steel</translation>
    </message>
    <message>
        <source>锻钢</source>
        <translation>Forged steel</translation>
    </message>
    <message>
        <source>铸铅合金</source>
        <translation>Cast lead alloy</translation>
    </message>
    <message>
        <source>铜锌合金</source>
        <translation>Copper-zinc alloy</translation>
    </message>
    <message>
        <source>铜锡合金</source>
        <translation>Copper-tin alloy</translation>
    </message>
    <message>
        <source>灰铸铁</source>
        <translation>Grey cast iron</translation>
    </message>
    <message>
        <source>球墨铸铁</source>
        <translation>Nodular cast iron</translation>
    </message>
    <message>
        <source>纯铜</source>
        <translation>Pure copper</translation>
    </message>
    <message>
        <source>高碳钢</source>
        <translation>High-carbon steel</translation>
    </message>
    <message>
        <source>铬钢</source>
        <translation>Chromium steel</translation>
    </message>
    <message>
        <source>铬钒钢</source>
        <translation>Chromium-vanadium steel</translation>
    </message>
    <message>
        <source>铬镍钢</source>
        <translation>Chromium-nickel steel</translation>
    </message>
    <message>
        <source>铬钼钢</source>
        <translation>Chromium-molybdenum steel</translation>
    </message>
    <message>
        <source>铬镍钼钢</source>
        <translation>Chromium-nickel-molybdenum steel</translation>
    </message>
    <message>
        <source>铬锰硅钢</source>
        <translation>Chromium-manganese-silicon steel</translation>
    </message>
    <message>
        <source>超高强度钢</source>
        <translation>Ultra-high-strength steel</translation>
    </message>
    <message>
        <source>D型探头</source>
        <translation>Type D probe</translation>
    </message>
    <message>
        <source>DC型探头</source>
        <translation>Type DC probe</translation>
    </message>
    <message>
        <source>DL型探头</source>
        <translation>Type DL probe</translation>
    </message>
    <message>
        <source>D15型探头</source>
        <translation>Type D15 probe</translation>
    </message>
    <message>
        <source>G型探头</source>
        <translation>Type G probe</translation>
    </message>
    <message>
        <source>C型探头</source>
        <translation>Type C probe</translation>
    </message>
    <message>
        <source>下</source>
        <translation>Down</translation>
    </message>
    <message>
        <source>斜下</source>
        <translation>Obliquely down</translation>
    </message>
    <message>
        <source>水平</source>
        <translation>Horizontal</translation>
    </message>
    <message>
        <source>斜上</source>
        <translation>Obliquely up</translation>
    </message>
    <message>
        <source>上</source>
        <translation>Up</translation>
    </message>
    <message>
        <source>档案名称</source>
        <translation>Archive name</translation>
    </message>
    <message>
        <source>创建时间</source>
        <translation>Creation time</translation>
    </message>
    <message>
        <source>测量名称   </source>
        <translation>Name         </translation>
    </message>
    <message>
        <source>测量时间   </source>
        <translation>Time         </translation>
    </message>
    <message>
        <source>数据数量   </source>
        <translation>Readings     </translation>
    </message>
    <message>
        <source>硬度/强度制</source>
        <translation>Scale system </translation>
    </message>
    <message>
        <source>测量材料   </source>
        <translation>Material     </translation>
    </message>
    <message>
        <source>测量单位   </source>
        <translation>Unit         </translation>
    </message>
    <message>
        <source>冲击装置   </source>
        <translation>Impact device</translation>
    </message>
    <message>
        <source>冲击方向   </source>
        <translation>Direction    </translation>
    </message>
    <message>
        <source>上限阈值   </source>
        <translation>Upper limit  </translation>
    </message>
    <message>
        <source>下限阈值   </source>
        <translation>Lower limit  </translation>
    </message>
    <message>
        <source>%1“%2”</source>
        <translation>%1 “%2”</translation>
    </message>
    <message>
        <source>%1：%2 个读数已损坏，第一个是读数 %3，%4</source>
        <translation>%1: %2 readings are damaged, the first is reading %3, %4</translation>
    </message>
    <message>
        <source>系统没有为此用户提供存放数据的位置。本次运行的配置文件在“%1”中读写。</source>
        <translation>The system names no place for this user&apos;s data. This run reads and writes its configuration files in “%1”.</translation>
    </message>
    <message>
        <source>无法创建个人文件夹“%1”（磁盘已满或没有写入权限？）。</source>
        <translation>The personal folder “%1” cannot be created (is the disk full, or is writing not allowed?). </translation>
    </message>
    <message>
        <source>无法进入个人文件夹“%1”（没有访问权限？）。</source>
        <translation>The personal folder “%1” cannot be opened (is access not allowed?). </translation>
    </message>
    <message>
        <source>本次运行的配置文件在“%1”中读写。</source>
        <translation>This run reads and writes its configuration files in “%1”.</translation>
    </message>
    <message>
        <source>Test Report</source>
        <translation>Test Report</translation>
    </message>
    <message>
        <source>project</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Company name: </source>
        <translation>Company name: </translation>
    </message>
    <message>
        <source>Testing User: </source>
        <translation>Tested by: </translation>
    </message>
    <message>
        <source>First Reading date: </source>
        <translation>First reading date: </translation>
    </message>
    <message>
        <source>测量次数</source>
        <translation>Readings</translation>
    </message>
    <message>
        <source>测量日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>测量材料:</source>
        <translation>Material:</translation>
    </message>
    <message>
        <source>单位:</source>
        <translation>Unit:</translation>
    </message>
    <message>
        <source>硬度制:</source>
        <translation>Scale:</translation>
    </message>
    <message>
        <source>冲击装置:</source>
        <translation>Device:</translation>
    </message>
    <message>
        <source>冲击方向:</source>
        <translation>Direction:</translation>
    </message>
    <message>
        <source>最大值:</source>
        <translation>Maximum:</translation>
    </message>
    <message>
        <source>最小值:</source>
        <translation>Minimum:</translation>
    </message>
    <message>
        <source>平均值:</source>
        <translation>Mean:</translation>
    </message>
    <message>
        <source>S.Dev:</source>
        <translation>S.Dev:</translation>
    </message>
    <message>
        <source>上限阈值:</source>
        <translation>Upper limit:</translation>
    </message>
    <message>
        <source>下限阈值:</source>
        <translation>Lower limit:</translation>
    </message>
    <message>
        <source>直方图</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>折线图</source>
        <translation>Line chart</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>数据</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>无法创建报告文件 %1：%2</source>
        <translation>Cannot create the report file %1: %2</translation>
    </message>
    <message>
        <source>无法创建报告文件 %1。</source>
        <translation>Cannot create the report file %1.</translation>
    </message>
    <message>
        <source>报告文件 %1 未能写完（%2），没有保存。请检查磁盘空间和权限。</source>
        <translation>The report file %1 could not be written completely (%2) and was not saved. Please check the free disk space and the permissions.</translation>
    </message>
    <message>
        <source>无法创建数据目录 %1：同名的文件已存在。请在设置中选择其他数据目录。</source>
        <translation>Cannot create the data folder %1: a file of that name is in the way. Please choose another data folder in the settings.</translation>
    </message>
    <message>
        <source>无法创建数据目录 %1。请检查权限，或在设置中选择其他数据目录。</source>
        <translation>Cannot create the data folder %1. Please check the permissions or choose another data folder in the settings.</translation>
    </message>
    <message>
        <source>写入单元格失败</source>
        <translation>A cell could not be written</translation>
    </message>
    <message>
        <source>无法添加工作表“%1”</source>
        <translation>The sheet &quot;%1&quot; could not be added</translation>
    </message>
    <message>
        <source>测量“%1”的读数超出了 Excel 工作表的行数上限</source>
        <translation>The readings of the measurement &quot;%1&quot; do not fit into the rows of an Excel sheet</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>硬度/强度</source>
        <translation>Hardness/Strength</translation>
    </message>
    <message>
        <source>测量材料</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>冲击装置</source>
        <translation>Impact Device</translation>
    </message>
    <message>
        <source>冲击方向</source>
        <translation>Impact Direction</translation>
    </message>
    <message>
        <source>上限阈值</source>
        <translation>Upper Limit</translation>
    </message>
    <message>
        <source>下限阈值</source>
        <translation>Lower Limit</translation>
    </message>
    <message>
        <source>无法保存 Excel 文件 %1：%2</source>
        <translation>Cannot save the Excel file %1: %2</translation>
    </message>
    <message>
        <source>无法创建工作簿</source>
        <translation>the workbook could not be created</translation>
    </message>
    <message>
        <source>写入文件失败，请检查磁盘空间和权限（%1）</source>
        <translation>writing the file failed; please check the free disk space and the permissions (%1)</translation>
    </message>
    <message>
        <source>无法以此名称保存文件</source>
        <translation>the file could not be saved under this name</translation>
    </message>
    <message>
        <source>无法保存 CSV 文件 %1：%2</source>
        <translation>Cannot save the CSV file %1: %2</translation>
    </message>
    <message>
        <source>档案</source>
        <translation>Archive</translation>
    </message>
    <message>
        <source>测量</source>
        <translation>Measurement</translation>
    </message>
    <message>
        <source>有效读数</source>
        <translation>Numeric readings</translation>
    </message>
    <message>
        <source>读数总数</source>
        <translation>All readings</translation>
    </message>
    <message>
        <source>最大值</source>
        <translation>Maximum</translation>
    </message>
    <message>
        <source>最小值</source>
        <translation>Minimum</translation>
    </message>
    <message>
        <source>平均值</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>极差</source>
        <translation>Range</translation>
    </message>
    <message>
        <source>变异系数(%)</source>
        <translation>CV (%)</translation>
    </message>
    <message>
        <source>低于下限</source>
        <translation>Below lower limit</translation>
    </message>
    <message>
        <source>高于上限</source>
        <translation>Above upper limit</translation>
    </message>
    <message>
        <source>限内</source>
        <translation>Within limits</translation>
    </message>
    <message>
        <source>异常值</source>
        <translation>Outliers (Grubbs)</translation>
    </message>
    <message>
        <source>单位混合</source>
        <translation>Mixed units</translation>
    </message>
    <message>
        <source>测量数量超出了 Excel 工作表的行数上限</source>
        <translation>The measurements do not fit into the rows of an Excel sheet</translation>
    </message>
    <message>
        <source>统计分析</source>
        <translation>Analysis</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>数据已保存，但无法写入记录文件“%1”：%2</source>
        <translation>The data was saved, but the record file “%1” could not be written: %2</translation>
    </message>
    <message>
        <source>数据已保存，但无法删除过时的记录文件“%1”。</source>
        <translation>The data was saved, but the outdated record file “%1” could not be removed.</translation>
    </message>
    <message>
        <source>档案 %1 测量 %2“%3”</source>
        <translation>Archive %1, measurement %2 “%3”</translation>
    </message>
    <message>
        <source>JSON 错误：%1（第 %2 字节）</source>
        <translation>JSON error: %1 (at byte %2)</translation>
    </message>
    <message>
        <source>不是记录文件</source>
        <translation>not a record file</translation>
    </message>
    <message>
        <source>记录文件版本 %1 无法识别</source>
        <translation>record file version %1 is not known</translation>
    </message>
    <message>
        <source>记录项无法读取</source>
        <translation>a record entry cannot be read</translation>
    </message>
    <message>
        <source>文件过大</source>
        <translation>the file is too large</translation>
    </message>
    <message>
        <source>记录文件“%1”无法读取（%2），测量的记录没有加载；数据已打开。</source>
        <translation>The record file “%1” cannot be read (%2); the measurements’ records were not loaded. The data was opened.</translation>
    </message>
    <message numerus="yes">
        <source>记录文件“%1”中有 %n 条记录找不到对应的测量，没有加载：</source>
        <translation>
            <numerusform>%n record in the record file “%1” matches no measurement and was not loaded:</numerusform>
            <numerusform>%n records in the record file “%1” match no measurement and were not loaded:</numerusform>
        </translation>
    </message>
    <message>
        <source>记录文件保持不变，直到下次保存。</source>
        <translation>The record file stays as it is until the next save.</translation>
    </message>
    <message>
        <source>记录文件的副本已保存为“%1”。</source>
        <translation>A copy of the record file was saved as “%1”.</translation>
    </message>
    <message>
        <source>试样编号</source>
        <translation>Sample ID</translation>
    </message>
    <message>
        <source>试样描述</source>
        <translation>Description</translation>
    </message>
    <message>
        <source>客户</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>订单/任务号</source>
        <translation>Order/job no.</translation>
    </message>
    <message>
        <source>检测地点</source>
        <translation>Place of testing</translation>
    </message>
    <message>
        <source>测试位置</source>
        <translation>Position on piece</translation>
    </message>
    <message>
        <source>检测人员</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>表面状态</source>
        <translation>Surface condition</translation>
    </message>
    <message>
        <source>检测标准</source>
        <translation>Test standard</translation>
    </message>
    <message>
        <source>方法偏离</source>
        <translation>Deviations</translation>
    </message>
    <message>
        <source>限值依据</source>
        <translation>Limits specified by</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>Notes</translation>
    </message>
    <message>
        <source>S.Dev</source>
        <translation>S.Dev</translation>
    </message>
    <message>
        <source>仪器核查</source>
        <translation>Instrument verification</translation>
    </message>
    <message>
        <source>核查过期时的读数</source>
        <translation>Readings while verification overdue</translation>
    </message>
    <message>
        <source>有设置项的值无效</source>
        <translation>a setting has a value that is not valid</translation>
    </message>
    <message>
        <source>无法保存实验室设置文件 %1：%2</source>
        <translation>Could not save the laboratory settings file %1: %2</translation>
    </message>
    <message>
        <source>实验室设置文件 %1 正被另一个程序使用，请稍后再试。</source>
        <translation>The laboratory settings file %1 is in use by another program. Please try again later.</translation>
    </message>
    <message>
        <source>无法读取实验室设置文件 %1：%2</source>
        <translation>Could not read the laboratory settings file %1: %2</translation>
    </message>
    <message>
        <source>不是设置文件</source>
        <translation>not a settings file</translation>
    </message>
    <message>
        <source>由较新版本的程序写入</source>
        <translation>written by a newer version of the program</translation>
    </message>
    <message>
        <source>实验室设置文件 %1 已损坏（%2），未被使用。</source>
        <translation>The laboratory settings file %1 is damaged (%2) and was not used.</translation>
    </message>
    <message>
        <source>Leeb Hardness Test Report</source>
        <translation>Leeb Hardness Test Report</translation>
    </message>
    <message>
        <source>Laboratory</source>
        <translation>Laboratory</translation>
    </message>
    <message>
        <source>Laboratory:</source>
        <translation>Laboratory:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Address:</translation>
    </message>
    <message>
        <source>Accreditation No.:</source>
        <translation>Accreditation No.:</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Report</translation>
    </message>
    <message>
        <source>Report No.:</source>
        <translation>Report No.:</translation>
    </message>
    <message>
        <source>Report date:</source>
        <translation>Report date:</translation>
    </message>
    <message>
        <source>Customer:</source>
        <translation>Customer:</translation>
    </message>
    <message>
        <source>Order / job No.:</source>
        <translation>Order / job No.:</translation>
    </message>
    <message>
        <source>Item tested</source>
        <translation>Item tested</translation>
    </message>
    <message>
        <source>Sample ID:</source>
        <translation>Sample ID:</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>Position on the piece:</source>
        <translation>Position on the piece:</translation>
    </message>
    <message>
        <source>Surface condition:</source>
        <translation>Surface condition:</translation>
    </message>
    <message>
        <source>Place of testing:</source>
        <translation>Place of testing:</translation>
    </message>
    <message>
        <source>Measurement:</source>
        <translation>Measurement:</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>Method</translation>
    </message>
    <message>
        <source>Test standard:</source>
        <translation>Test standard:</translation>
    </message>
    <message>
        <source>none stated</source>
        <translation>none stated</translation>
    </message>
    <message>
        <source>Impact device:</source>
        <translation>Impact device:</translation>
    </message>
    <message>
        <source>Impact direction:</source>
        <translation>Impact direction:</translation>
    </message>
    <message>
        <source>Material:</source>
        <translation>Material:</translation>
    </message>
    <message>
        <source>Scale and unit:</source>
        <translation>Scale and unit:</translation>
    </message>
    <message>
        <source>Deviations from the method:</source>
        <translation>Deviations from the method:</translation>
    </message>
    <message>
        <source>none</source>
        <translation>none</translation>
    </message>
    <message>
        <source>Note: %1 is not one of the Leeb scales ISO 16859-1 names (HLD, HLS, HLE, HLDL, HLD+15, HLC, HLG); the values of this device are outside that standard.</source>
        <translation>Note: %1 is not one of the Leeb scales ISO 16859-1 names (HLD, HLS, HLE, HLDL, HLD+15, HLC, HLG); the values of this device are outside that standard.</translation>
    </message>
    <message>
        <source>the impact device&apos;s scale</source>
        <translation>the impact device&apos;s scale</translation>
    </message>
    <message>
        <source>Instrument and test</source>
        <translation>Instrument and test</translation>
    </message>
    <message>
        <source>Instrument:</source>
        <translation>Instrument:</translation>
    </message>
    <message>
        <source>QH77 Leeb hardness tester</source>
        <translation>QH77 Leeb hardness tester</translation>
    </message>
    <message>
        <source>no passing verification on record before the first reading</source>
        <translation>no passing verification on record before the first reading</translation>
    </message>
    <message>
        <source>Instrument verified %1 on block %2: pass</source>
        <translation>Instrument verified %1 on block %2: pass</translation>
    </message>
    <message>
        <source>Instrument verified: %1</source>
        <translation>Instrument verified: %1</translation>
    </message>
    <message>
        <source>Verification:</source>
        <translation>Verification:</translation>
    </message>
    <message>
        <source>Readings were taken while the instrument&apos;s verification was overdue (from %1).</source>
        <translation>Readings were taken while the instrument&apos;s verification was overdue (from %1).</translation>
    </message>
    <message>
        <source>Operator:</source>
        <translation>Operator:</translation>
    </message>
    <message>
        <source>Test date(s):</source>
        <translation>Test date(s):</translation>
    </message>
    <message>
        <source>%1 to %2 (first and last reading)</source>
        <translation>%1 to %2 (first and last reading)</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>Results</translation>
    </message>
    <message>
        <source>Number of readings (n):</source>
        <translation>Number of readings (n):</translation>
    </message>
    <message>
        <source>%1 (of %2 readings; the others are not numbers)</source>
        <translation>%1 (of %2 readings; the others are not numbers)</translation>
    </message>
    <message>
        <source>Mean:</source>
        <translation>Mean:</translation>
    </message>
    <message>
        <source>Standard deviation:</source>
        <translation>Standard deviation:</translation>
    </message>
    <message>
        <source>Range (max − min):</source>
        <translation>Range (max − min):</translation>
    </message>
    <message>
        <source>Minimum:</source>
        <translation>Minimum:</translation>
    </message>
    <message>
        <source>Maximum:</source>
        <translation>Maximum:</translation>
    </message>
    <message>
        <source>Lower limit:</source>
        <translation>Lower limit:</translation>
    </message>
    <message>
        <source>Upper limit:</source>
        <translation>Upper limit:</translation>
    </message>
    <message>
        <source>Limits specified by:</source>
        <translation>Limits specified by:</translation>
    </message>
    <message>
        <source>Cp / Cpk:</source>
        <translation>Cp / Cpk:</translation>
    </message>
    <message>
        <source>not tested: the readings are in more than one unit</source>
        <translation>not tested: the readings are in more than one unit</translation>
    </message>
    <message>
        <source>none (Grubbs&apos; test, α = 0.05)</source>
        <translation>none (Grubbs&apos; test, α = 0.05)</translation>
    </message>
    <message>
        <source>readings %1 (Grubbs&apos; test, α = 0.05): flagged, not removed; every figure above includes them</source>
        <translation>readings %1 (Grubbs&apos; test, α = 0.05): flagged, not removed; every figure above includes them</translation>
    </message>
    <message>
        <source>Outliers:</source>
        <translation>Outliers:</translation>
    </message>
    <message>
        <source>Statement of conformity</source>
        <translation>Statement of conformity</translation>
    </message>
    <message>
        <source>Decision rule:</source>
        <translation>Decision rule:</translation>
    </message>
    <message>
        <source>Judged by:</source>
        <translation>Judged by:</translation>
    </message>
    <message>
        <source>every reading against the limits</source>
        <translation>every reading against the limits</translation>
    </message>
    <message>
        <source>the mean against the limits</source>
        <translation>the mean against the limits</translation>
    </message>
    <message>
        <source>Statement:</source>
        <translation>Statement:</translation>
    </message>
    <message>
        <source>The marks of single readings in the table below are information only.</source>
        <translation>The marks of single readings in the table below are information only.</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>Charts</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>Individual values</source>
        <translation>Individual values</translation>
    </message>
    <message>
        <source>Individual values (continued)</source>
        <translation>Individual values (continued)</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>Value</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>Remark</translation>
    </message>
    <message>
        <source>No readings.</source>
        <translation>No readings.</translation>
    </message>
    <message>
        <source>outlier</source>
        <translation>outlier</translation>
    </message>
    <message>
        <source>below the lower limit</source>
        <translation>below the lower limit</translation>
    </message>
    <message>
        <source>above the upper limit</source>
        <translation>above the upper limit</translation>
    </message>
    <message>
        <source>The results relate only to the items tested.</source>
        <translation>The results relate only to the items tested.</translation>
    </message>
    <message>
        <source>This report shall not be reproduced except in full without the written approval of the laboratory.</source>
        <translation>This report shall not be reproduced except in full without the written approval of the laboratory.</translation>
    </message>
    <message>
        <source>Authorised signatory:</source>
        <translation>Authorised signatory:</translation>
    </message>
    <message>
        <source>Signature:</source>
        <translation>Signature:</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Date:</translation>
    </message>
    <message>
        <source>End of report</source>
        <translation>End of report</translation>
    </message>
    <message>
        <source>Report No. %1</source>
        <translation>Report No. %1</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>Page %1 of %2</translation>
    </message>
    <message>
        <source>%1 (converted by the instrument)</source>
        <translation>%1 (converted by the instrument)</translation>
    </message>
    <message>
        <source>%1 (converted from %2)</source>
        <translation>%1 (converted from %2)</translation>
    </message>
    <message>
        <source>simple acceptance: a value inside the limits passes; measurement uncertainty is not taken into account</source>
        <translation>simple acceptance: a value inside the limits passes; measurement uncertainty is not taken into account</translation>
    </message>
    <message>
        <source>guarded acceptance: a value passes when it lies inside the limits narrowed by a guard band of %1 on each side</source>
        <translation>guarded acceptance: a value passes when it lies inside the limits narrowed by a guard band of %1 on each side</translation>
    </message>
    <message>
        <source>No limits were set: no statement of conformity is made.</source>
        <translation>No limits were set: no statement of conformity is made.</translation>
    </message>
    <message>
        <source>There are no numeric readings: no statement of conformity is made.</source>
        <translation>There are no numeric readings: no statement of conformity is made.</translation>
    </message>
    <message>
        <source>The readings are in more than one unit: no statement of conformity is made.</source>
        <translation>The readings are in more than one unit: no statement of conformity is made.</translation>
    </message>
    <message>
        <source>the limits %1</source>
        <translation>the limits %1</translation>
    </message>
    <message>
        <source>The item does not conform to its requirements: the mean %1 is below %2.</source>
        <translation>The item does not conform to its requirements: the mean %1 is below %2.</translation>
    </message>
    <message>
        <source>The item does not conform to its requirements: the mean %1 is above %2.</source>
        <translation>The item does not conform to its requirements: the mean %1 is above %2.</translation>
    </message>
    <message>
        <source>The item conforms to its requirements: the mean %1 lies within %2.</source>
        <translation>The item conforms to its requirements: the mean %1 lies within %2.</translation>
    </message>
    <message>
        <source>The item conforms to its requirements: all %1 readings lie within %2.</source>
        <translation>The item conforms to its requirements: all %1 readings lie within %2.</translation>
    </message>
    <message>
        <source>The item does not conform to its requirements: of %1 readings, %2 are below and %3 above %4.</source>
        <translation>The item does not conform to its requirements: of %1 readings, %2 are below and %3 above %4.</translation>
    </message>
</context>
<context>
    <name>ReadingsPanel</name>
    <message>
        <source>复制</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>标记</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>撤销标记</source>
        <translation>Unmark</translation>
    </message>
    <message>
        <source>撤销全部标记</source>
        <translation>Unmark all</translation>
    </message>
    <message>
        <source>删除被标记的数据</source>
        <translation>Delete marked data</translation>
    </message>
</context>
<context>
    <name>ReadingsTableModel</name>
    <message>
        <source>Grubbs 检验判为离群值（显著性 0.05）</source>
        <translation>Outlier by Grubbs&apos; test (significance 0.05)</translation>
    </message>
</context>
<context>
    <name>RecordPanel</name>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>复制上一测量的记录</source>
        <translation>Copy previous record</translation>
    </message>
    <message>
        <source>把上一测量的记录复制到当前测量（测试位置除外）</source>
        <translation>Copy the record from the previous measurement into this one (all but the position on the piece)</translation>
    </message>
</context>
<context>
    <name>RecoveryFile</name>
    <message>
        <source>没有恢复文件</source>
        <translation>No recovery file</translation>
    </message>
    <message>
        <source>无法移动恢复文件“%1”：%2</source>
        <translation>Cannot move the recovery file &quot;%1&quot;: %2</translation>
    </message>
</context>
<context>
    <name>SerialHandle</name>
    <message>
        <source>从设备上传</source>
        <translation>From device </translation>
    </message>
    <message>
        <source>正在读取第</source>
        <translation>Reading record </translation>
    </message>
    <message>
        <source>条数据</source>
        <translation> ...</translation>
    </message>
    <message>
        <source>正在检索编号</source>
        <translation>Looking for picture </translation>
    </message>
    <message>
        <source> 的图片</source>
        <translation> ...</translation>
    </message>
    <message>
        <source>正在读取编号</source>
        <translation>Reading picture </translation>
    </message>
    <message>
        <source>设备上没有图片！</source>
        <translation>The instrument holds no pictures.</translation>
    </message>
</context>
<context>
    <name>SerialThread</name>
    <message>
        <source>无效的参数</source>
        <translation>Invalid argument </translation>
    </message>
    <message>
        <source>COM口异常</source>
        <translation>COM port error </translation>
    </message>
    <message>
        <source>IO异常</source>
        <translation>IO error </translation>
    </message>
    <message>
        <source>未知的异常COM可能已经打开</source>
        <translation>Unknown error, the COM port may be open already</translation>
    </message>
</context>
<context>
    <name>SettingsPanel</name>
    <message>
        <source>超出范围 %1–%2</source>
        <translation>outside %1–%2</translation>
    </message>
    <message>
        <source>起始设置</source>
        <translation>Start settings</translation>
    </message>
    <message>
        <source>设备的设置</source>
        <translation>Instrument settings</translation>
    </message>
    <message>
        <source>设备没有回答设置查询，设备的设置未知。没有写入任何设置。</source>
        <translation>The instrument did not answer the settings question; its settings are unknown. No setting was written.</translation>
    </message>
    <message>
        <source>下限 %1 高于上限 %2</source>
        <translation>Lower limit %1 is above upper limit %2</translation>
    </message>
    <message>
        <source>测量“%1”的设置</source>
        <translation>Settings of “%1”</translation>
    </message>
    <message>
        <source>请先连接设备</source>
        <translation>Please connect the instrument first.</translation>
    </message>
    <message>
        <source>请先选择%1，再写入设备。没有写入任何设置。</source>
        <translation>Choose %1 before writing to the instrument. No setting was written.</translation>
    </message>
    <message>
        <source>、</source>
        <translation> and </translation>
    </message>
    <message>
        <source>阈值超出设备能保存的范围（硬度制最大 6553.5，强度制最大 65535），请修改阈值后再写入。没有写入任何设置。</source>
        <translation>A limit is beyond what the instrument can store (at most 6553.5 in the hardness system, 65535 in the strength system). Change the limit and write again. No setting was written.</translation>
    </message>
    <message>
        <source>设备的设置与面板相同，没有写入。</source>
        <translation>The instrument already has these settings; nothing was written.</translation>
    </message>
    <message>
        <source>%1 %2 → %3</source>
        <translation>%1 %2 → %3</translation>
    </message>
    <message>
        <source>写入设备将更改：%1。是否写入？</source>
        <translation>Writing changes the instrument: %1. Write?</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>没有写入任何设置。</source>
        <translation>No setting was written.</translation>
    </message>
    <message>
        <source>已写入</source>
        <translation>Written</translation>
    </message>
    <message>
        <source>写入后设备报告的设置不同：%1</source>
        <translation>After the write the instrument reports different settings: %1</translation>
    </message>
</context>
<context>
    <name>StoreEdits</name>
    <message numerus="yes">
        <source>撤销“%1”也会删除之后加入的 %n 个读数（实时数据或读取的数据）。是否撤销？</source>
        <translation>
            <numerusform>Undoing “%1” also deletes the %n reading added since (live readings or read data). Undo?</numerusform>
            <numerusform>Undoing “%1” also deletes the %n readings added since (live readings or read data). Undo?</numerusform>
        </translation>
    </message>
    <message>
        <source>删除读数</source>
        <translation>Delete readings</translation>
    </message>
    <message>
        <source>删除被标记的数据</source>
        <translation>Delete marked data</translation>
    </message>
    <message>
        <source>标记</source>
        <translation>Mark</translation>
    </message>
    <message>
        <source>撤销标记</source>
        <translation>Unmark</translation>
    </message>
    <message>
        <source>撤销全部标记</source>
        <translation>Unmark all</translation>
    </message>
    <message>
        <source>编辑记录</source>
        <translation>Edit record</translation>
    </message>
</context>
<context>
    <name>TestBlocksDialog</name>
    <message>
        <source>试块</source>
        <translation>Test block</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>标称值</source>
        <translation>Certified value</translation>
    </message>
    <message>
        <source>不确定度</source>
        <translation>Uncertainty</translation>
    </message>
    <message>
        <source>有效期至</source>
        <translation>Valid until</translation>
    </message>
    <message>
        <source>允许误差 / 重复性</source>
        <translation>Tolerances</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>State</translation>
    </message>
    <message>
        <source>添加…</source>
        <translation>Add…</translation>
    </message>
    <message>
        <source>编辑…</source>
        <translation>Edit…</translation>
    </message>
    <message>
        <source>退役</source>
        <translation>Retire</translation>
    </message>
    <message>
        <source>%1（本试块）</source>
        <translation>%1 (own)</translation>
    </message>
    <message>
        <source>%1（默认）</source>
        <translation>%1 (default)</translation>
    </message>
    <message>
        <source>%1
请修复或移走该文件后再添加试块；试块列表暂不能更改。</source>
        <translation>%1
Repair or move the file away before adding blocks; the list cannot be changed until then.</translation>
    </message>
    <message>
        <source>试块文件无法读取，不能更改。</source>
        <translation>The test block file cannot be read; the list cannot be changed.</translation>
    </message>
    <message>
        <source>已退役</source>
        <translation>Retired</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>Expired</translation>
    </message>
    <message>
        <source>在用</source>
        <translation>In use</translation>
    </message>
    <message>
        <source>还没有试块：请添加实验室的标准试块。</source>
        <translation>No test blocks yet: add the laboratory&apos;s reference blocks.</translation>
    </message>
    <message>
        <source>恢复使用</source>
        <translation>Return to use</translation>
    </message>
    <message>
        <source>试块没有保存：%1</source>
        <translation>The test blocks were not saved: %1</translation>
    </message>
    <message>
        <source>试块编号 %1 已存在，请换一个编号。</source>
        <translation>A test block numbered %1 exists already; choose another number.</translation>
    </message>
</context>
<context>
    <name>TreePanel</name>
    <message>
        <source>新建档案</source>
        <translation>New Archive</translation>
    </message>
    <message>
        <source>新建测量</source>
        <translation>New Measurement</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>Move up</translation>
    </message>
    <message>
        <source>同步信息到测量</source>
        <translation>Sync info to measurement</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>导出excel文件</source>
        <translation>Export Excel file</translation>
    </message>
    <message>
        <source>导出PDF</source>
        <translation>Export PDF</translation>
    </message>
    <message>
        <source>同步图片数据</source>
        <translation>Sync picture data</translation>
    </message>
    <message>
        <source>数据删除提示</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>数据删除后无法恢复，是否继续删除？</source>
        <translation>Deleted data cannot be restored. Continue deleting?</translation>
    </message>
    <message>
        <source>导出CSV文件</source>
        <translation>Export CSV file</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>撤销“%1”</source>
        <translation>Undo “%1”</translation>
    </message>
    <message>
        <source>重做“%1”</source>
        <translation>Redo “%1”</translation>
    </message>
</context>
<context>
    <name>UI_Config</name>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>系统设定</source>
        <translation>System</translation>
    </message>
    <message>
        <source>PDF设定</source>
        <translation>PDF Report</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>中文</source>
        <translation>中文</translation>
    </message>
    <message>
        <source>English</source>
        <translation>English</translation>
    </message>
    <message>
        <source>数据存放目录</source>
        <translation>Data folder</translation>
    </message>
    <message>
        <source>图片记录</source>
        <translation>Pictures</translation>
    </message>
    <message>
        <source>是</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>否</source>
        <translation>No</translation>
    </message>
    <message>
        <source>PDF LOGO</source>
        <translation>PDF logo</translation>
    </message>
    <message>
        <source>测试人员</source>
        <translation>Tester</translation>
    </message>
    <message>
        <source>公司名称</source>
        <translation>Company</translation>
    </message>
    <message>
        <source>图表</source>
        <translation>Charts</translation>
    </message>
    <message>
        <source>无</source>
        <translation>None</translation>
    </message>
    <message>
        <source>直方图</source>
        <translation>Histogram</translation>
    </message>
    <message>
        <source>折线图</source>
        <translation>Line chart</translation>
    </message>
    <message>
        <source>折线图和直方图</source>
        <translation>Both charts</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>选择保存的文件路径</source>
        <translation>Choose the folder for saved files</translation>
    </message>
    <message>
        <source>打开图像文件.</source>
        <translation>Open image file</translation>
    </message>
    <message>
        <source>Image Files</source>
        <translation>Image files</translation>
    </message>
    <message>
        <source>无法创建文件，请使用管理员权限运行程序。</source>
        <translation>Cannot create the file. Please run the program with administrator rights.</translation>
    </message>
    <message>
        <source>实验室</source>
        <translation>Laboratory</translation>
    </message>
    <message>
        <source>请修复或删除该文件后再设置。</source>
        <translation>Repair or remove the file, then set the laboratory here.</translation>
    </message>
    <message>
        <source>实验室名称</source>
        <translation>Laboratory name</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>认可编号（可选）</source>
        <translation>Accreditation No. (optional)</translation>
    </message>
    <message>
        <source>报告编号前缀</source>
        <translation>Report number prefix</translation>
    </message>
    <message>
        <source>授权签字人</source>
        <translation>Authorised signatory</translation>
    </message>
    <message>
        <source>简单接受</source>
        <translation>Simple acceptance</translation>
    </message>
    <message>
        <source>保护带</source>
        <translation>Guard band</translation>
    </message>
    <message>
        <source>简单接受：限值之内的数值合格，不考虑测量不确定度。
保护带：限值每侧收窄保护带宽度后再判定。</source>
        <translation>Simple acceptance: a value inside the limits passes; measurement uncertainty is not taken into account.
Guard band: the limits are narrowed by the guard band on each side before judging.</translation>
    </message>
    <message>
        <source>判定规则</source>
        <translation>Decision rule</translation>
    </message>
    <message>
        <source>保护带宽度</source>
        <translation>Guard band width</translation>
    </message>
    <message>
        <source>平均值</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>每个读数</source>
        <translation>Every reading</translation>
    </message>
    <message>
        <source>符合性判定依据</source>
        <translation>Conformity judged by</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>报告模板</source>
        <translation>Report template</translation>
    </message>
    <message>
        <source>核查冲击次数</source>
        <translation>Verification impacts</translation>
    </message>
    <message>
        <source> 小时</source>
        <translation> h</translation>
    </message>
    <message>
        <source>核查有效期</source>
        <translation>Verification valid for</translation>
    </message>
    <message>
        <source>下一个报告编号：%1</source>
        <translation>Next report number: %1</translation>
    </message>
</context>
<context>
    <name>Verification</name>
    <message>
        <source>没有读数</source>
        <translation>No readings</translation>
    </message>
    <message>
        <source>试块证书已于 %1 过期</source>
        <translation>The test block&apos;s certificate expired on %1</translation>
    </message>
    <message>
        <source>读数 %1 不是 HL</source>
        <translation>Reading %1 is not in HL</translation>
    </message>
    <message>
        <source>读数 %1 的冲击装置 %2 与试块的 %3 不同</source>
        <translation>Reading %1 was taken with impact device %2, the block is for %3</translation>
    </message>
    <message>
        <source>无法读取试块文件 %1：%2</source>
        <translation>Cannot read the test block file %1: %2</translation>
    </message>
    <message>
        <source>试块文件 %1 已损坏，未作更改。</source>
        <translation>The test block file %1 is damaged; nothing was changed.</translation>
    </message>
    <message>
        <source>无法写入试块文件 %1：%2</source>
        <translation>Cannot write the test block file %1: %2</translation>
    </message>
    <message>
        <source>试块 %1 已存在。</source>
        <translation>Test block %1 already exists.</translation>
    </message>
    <message>
        <source>无法写入校验记录 %1：%2</source>
        <translation>Cannot write the verification log %1: %2</translation>
    </message>
    <message>
        <source>这个名字被一个文件夹占用，请移走或改名</source>
        <translation>a folder has this name; move or rename it</translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <translation>no permission to write</translation>
    </message>
    <message>
        <source>磁盘已满</source>
        <translation>the disk is full</translation>
    </message>
</context>
<context>
    <name>VerificationLogDialog</name>
    <message>
        <source>核查记录</source>
        <translation>Verification Log</translation>
    </message>
    <message>
        <source>试块</source>
        <translation>Test block</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>操作员</source>
        <translation>Operator</translation>
    </message>
    <message>
        <source>仪器</source>
        <translation>Instrument</translation>
    </message>
    <message>
        <source>读数</source>
        <translation>Readings</translation>
    </message>
    <message>
        <source>平均值</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>误差</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>重复性</source>
        <translation>Repeatability</translation>
    </message>
    <message>
        <source>允许误差 / 重复性</source>
        <translation>Tolerances</translation>
    </message>
    <message>
        <source>来源</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>全部试块</source>
        <translation>All blocks</translation>
    </message>
    <message>
        <source>记录文件中有 %1 行不完整（写入时中断），未列出。</source>
        <translation>%1 line(s) of the log are incomplete (the writing stopped) and are not listed.</translation>
    </message>
    <message>
        <source>还没有核查记录。</source>
        <translation>No verifications logged yet.</translation>
    </message>
    <message>
        <source>实时</source>
        <translation>Live</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>Typed</translation>
    </message>
    <message>
        <source>实时和输入</source>
        <translation>Live and typed</translation>
    </message>
    <message>
        <source>合格</source>
        <translation>PASS</translation>
    </message>
    <message>
        <source>不合格</source>
        <translation>FAIL</translation>
    </message>
    <message>
        <source>试块 %1 的误差</source>
        <translation>Error on block %1</translation>
    </message>
    <message>
        <source>误差 (HL)</source>
        <translation>Error (HL)</translation>
    </message>
    <message>
        <source>允许误差</source>
        <translation>Error tolerance</translation>
    </message>
</context>
<context>
    <name>VerificationPanel</name>
    <message>
        <source>核查进行中：实时读数进入核查，不进入当前测量</source>
        <translation>Verification running: live readings go into the verification, not into the current measurement</translation>
    </message>
    <message>
        <source>尚未核查仪器：需要核查</source>
        <translation>Instrument never verified: verification due</translation>
    </message>
    <message>
        <source>合格</source>
        <translation>PASS</translation>
    </message>
    <message>
        <source>不合格</source>
        <translation>FAIL</translation>
    </message>
    <message>
        <source>上次核查：%1
%2 %3</source>
        <translation>Last check: %1
%2 %3</translation>
    </message>
    <message>
        <source>已超过 %1 小时：需要核查</source>
        <translation>More than %1 h ago: verification due</translation>
    </message>
    <message>
        <source>需要核查</source>
        <translation>Verification due</translation>
    </message>
</context>
<context>
    <name>VerificationRunDialog</name>
    <message>
        <source>核查仪器</source>
        <translation>Verify Instrument</translation>
    </message>
    <message>
        <source>试块</source>
        <translation>Test block</translation>
    </message>
    <message>
        <source>开始核查</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>读数</source>
        <translation>Readings</translation>
    </message>
    <message>
        <source>输入读数（HL）</source>
        <translation>Type a reading (HL)</translation>
    </message>
    <message>
        <source>添加读数</source>
        <translation>Add reading</translation>
    </message>
    <message>
        <source>删除读数</source>
        <translation>Remove reading</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>冲击次数</source>
        <translation>Impacts</translation>
    </message>
    <message>
        <source>平均值</source>
        <translation>Mean</translation>
    </message>
    <message>
        <source>误差（平均值 − 标称值）</source>
        <translation>Error (mean − certified)</translation>
    </message>
    <message>
        <source>重复性（最大 − 最小）</source>
        <translation>Repeatability (max − min)</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>没有在用的试块：请先在“核查 → 试块…”中添加。</source>
        <translation>No test block in use: add one under “Verification → Test Blocks…” first.</translation>
    </message>
    <message>
        <source>%1，有效期至 %2；允许误差 ±%3 HL，允许重复性 %4 HL</source>
        <translation>%1, valid until %2; error tolerance ±%3 HL, repeatability tolerance %4 HL</translation>
    </message>
    <message>
        <source>不能用此试块核查：%1</source>
        <translation>This block cannot be used: %1</translation>
    </message>
    <message>
        <source>；</source>
        <translation>; </translation>
    </message>
    <message>
        <source>核查记录没有保存，核查仍在进行：%1</source>
        <translation>The verification was not logged and is still open: %1</translation>
    </message>
    <message>
        <source>放弃这次核查和它的 %1 个读数？</source>
        <translation>Discard this verification and its %1 readings?</translation>
    </message>
    <message>
        <source>%1.  %2 HL%3  %4</source>
        <translation>%1.  %2 HL%3  %4</translation>
    </message>
    <message>
        <source>（输入）</source>
        <translation>(typed)</translation>
    </message>
    <message>
        <source>（实时）</source>
        <translation>(live)</translation>
    </message>
    <message>
        <source>开始后，仪器的实时读数进入本次核查。</source>
        <translation>Once started, the instrument&apos;s live readings go into this verification.</translation>
    </message>
    <message>
        <source>未连接仪器：开始后可输入读数。</source>
        <translation>No instrument connected: type the readings once started.</translation>
    </message>
    <message>
        <source>%1 HL（允许 ±%2）%3</source>
        <translation>%1 HL (allowed ±%2) %3</translation>
    </message>
    <message>
        <source>符合</source>
        <translation>within</translation>
    </message>
    <message>
        <source>超出</source>
        <translation>exceeded</translation>
    </message>
    <message>
        <source>%1 HL（允许 %2）%3</source>
        <translation>%1 HL (allowed %2) %3</translation>
    </message>
    <message>
        <source>还需 %1 次冲击</source>
        <translation>%1 more impact(s) needed</translation>
    </message>
    <message>
        <source>合格</source>
        <translation>PASS</translation>
    </message>
    <message>
        <source>不合格</source>
        <translation>FAIL</translation>
    </message>
    <message>
        <source>不能合格：%1</source>
        <translation>Cannot pass: %1</translation>
    </message>
</context>
</TS>
