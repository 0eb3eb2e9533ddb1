<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN">
<context>
    <name>AnalysisPanel</name>
    <message>
        <source>项目</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>数值</source>
        <translation>数值</translation>
    </message>
    <message>
        <source>分布直方图</source>
        <translation>分布直方图</translation>
    </message>
    <message>
        <source>当前测量数值读数的分布：按 Sturges 规则分组的直方图、拟合的正态分布曲线、上下限和平均值</source>
        <translation>当前测量数值读数的分布：按 Sturges 规则分组的直方图、拟合的正态分布曲线、上下限和平均值</translation>
    </message>
    <message>
        <source>无</source>
        <translation>无</translation>
    </message>
    <message>
        <source>是（能力指数和离群值不计算）</source>
        <translation>是（能力指数和离群值不计算）</translation>
    </message>
    <message>
        <source>否</source>
        <translation>否</translation>
    </message>
    <message>
        <source>读数个数 n</source>
        <translation>读数个数 n</translation>
    </message>
    <message>
        <source>读数总数</source>
        <translation>读数总数</translation>
    </message>
    <message>
        <source>最大值</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>最小值</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>平均值</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>标准差</source>
        <translation>标准差</translation>
    </message>
    <message>
        <source>极差</source>
        <translation>极差</translation>
    </message>
    <message>
        <source>变异系数</source>
        <translation>变异系数</translation>
    </message>
    <message>
        <source>低于下限</source>
        <translation>低于下限</translation>
    </message>
    <message>
        <source>高于上限</source>
        <translation>高于上限</translation>
    </message>
    <message>
        <source>限值之内</source>
        <translation>限值之内</translation>
    </message>
    <message>
        <source>离群值（序号）</source>
        <translation>离群值（序号）</translation>
    </message>
    <message>
        <source>混合单位</source>
        <translation>混合单位</translation>
    </message>
    <message>
        <source>读数含多种单位：不画拟合正态分布，不计算能力指数和离群值。</source>
        <translation>读数含多种单位：不画拟合正态分布，不计算能力指数和离群值。</translation>
    </message>
    <message>
        <source>数值读数少于两个或全部相等：不画拟合正态分布。</source>
        <translation>数值读数少于两个或全部相等：不画拟合正态分布。</translation>
    </message>
    <message>
        <source>离群值（Grubbs 检验）：第 %1 个读数</source>
        <translation>离群值（Grubbs 检验）：第 %1 个读数</translation>
    </message>
    <message>
        <source>%1 个</source>
        <translation>%1 个</translation>
    </message>
    <message>
        <source>是</source>
        <translation>是</translation>
    </message>
    <message>
        <source>此测量没有数值读数，无分布可画。</source>
        <translation>此测量没有数值读数，无分布可画。</translation>
    </message>
</context>
<context>
    <name>BlockForm</name>
    <message>
        <source>编辑试块</source>
        <translation>编辑试块</translation>
    </message>
    <message>
        <source>添加试块</source>
        <translation>添加试块</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>标称值</source>
        <translation>标称值</translation>
    </message>
    <message>
        <source>冲击装置</source>
        <translation>冲击装置</translation>
    </message>
    <message>
        <source>不确定度</source>
        <translation>不确定度</translation>
    </message>
    <message>
        <source>有效期至</source>
        <translation>有效期至</translation>
    </message>
    <message>
        <source>使用本试块自己的允许值</source>
        <translation>使用本试块自己的允许值</translation>
    </message>
    <message>
        <source>允许误差</source>
        <translation>允许误差</translation>
    </message>
    <message>
        <source>允许重复性</source>
        <translation>允许重复性</translation>
    </message>
    <message>
        <source>默认允许值：误差 ±%1 HL，重复性 %2 HL</source>
        <translation>默认允许值：误差 ±%1 HL，重复性 %2 HL</translation>
    </message>
</context>
<context>
    <name>ChartsPanel</name>
    <message>
        <source>直方图</source>
        <translation>直方图</translation>
    </message>
    <message>
        <source>当前测量的数值读数，每个读数一根柱，颜色表示低于、介于或高于上下限</source>
        <translation>当前测量的数值读数，每个读数一根柱，颜色表示低于、介于或高于上下限</translation>
    </message>
    <message>
        <source>折线图</source>
        <translation>折线图</translation>
    </message>
    <message>
        <source>当前测量的数值读数，按顺序连成折线</source>
        <translation>当前测量的数值读数，按顺序连成折线</translation>
    </message>
</context>
<context>
    <name>DistributionChart</name>
    <message>
        <source>频数</source>
        <translation>频数</translation>
    </message>
    <message>
        <source>正态拟合</source>
        <translation>正态拟合</translation>
    </message>
    <message>
        <source>均值</source>
        <translation>均值</translation>
    </message>
    <message>
        <source>限值</source>
        <translation>限值</translation>
    </message>
</context>
<context>
    <name>ExportPanel</name>
    <message>
        <source>导出数据</source>
        <translation>导出数据</translation>
    </message>
    <message>
        <source>已导出 %1</source>
        <translation>已导出 %1</translation>
    </message>
    <message>
        <source>文件已保存为 %1，但没有找到打开它的程序。</source>
        <translation>文件已保存为 %1，但没有找到打开它的程序。</translation>
    </message>
    <message>
        <source>请选择需要导出的list数据</source>
        <translation>请选择需要导出的测量数据</translation>
    </message>
</context>
<context>
    <name>FormExport</name>
    <message>
        <source>Form</source>
        <translation>导出</translation>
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
        <source>CSV</source>
        <translation>CSV</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
</context>
<context>
    <name>FormNewTable</name>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>档案名称</source>
        <translation>档案名称</translation>
    </message>
</context>
<context>
    <name>FormReadDevData</name>
    <message>
        <source>从以下编号开始和结束读取</source>
        <translation>从以下编号开始和结束读取</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>起始编号不能大于结束编号</source>
        <translation>起始编号不能大于结束编号</translation>
    </message>
</context>
<context>
    <name>FormRename</name>
    <message>
        <source>确定</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>名称</source>
        <translation>名称</translation>
    </message>
</context>
<context>
    <name>Instrument</name>
    <message>
        <source>（不完整 %1%2）</source>
        <translation>（不完整 %1%2）</translation>
    </message>
    <message>
        <source>没有选中的测量，实时数据 %1 未保存。请选择或新建测量。</source>
        <translation>没有选中的测量，实时数据 %1 未保存。请选择或新建测量。</translation>
    </message>
    <message>
        <source>实时 %1 %2</source>
        <translation>实时 %1 %2</translation>
    </message>
    <message>
        <source>实时数据 %1 与测量“%2”的单位 %3 不同，已在其后新建测量“%4”接收。</source>
        <translation>实时数据 %1 与测量“%2”的单位 %3 不同，已在其后新建测量“%4”接收。</translation>
    </message>
    <message>
        <source>实时数据：不保存（没有选中的测量）</source>
        <translation>实时数据：不保存（没有选中的测量）</translation>
    </message>
    <message>
        <source>实时数据 → “%1”</source>
        <translation>实时数据 → “%1”</translation>
    </message>
    <message>
        <source>实时数据 → “%1”（%2）</source>
        <translation>实时数据 → “%1”（%2）</translation>
    </message>
</context>
<context>
    <name>InstrumentPanel</name>
    <message>
        <source>读取全部数据</source>
        <translation>读取全部数据</translation>
    </message>
    <message>
        <source>从编号开始..</source>
        <translation>从编号开始..</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>已连接设备</source>
        <translation>已连接设备</translation>
    </message>
    <message>
        <source>未连接设备</source>
        <translation>未连接设备</translation>
    </message>
    <message>
        <source>断开连接</source>
        <translation>断开连接</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>未找到可连接的设备，请检查是否连接设备，或驱动是否正常。</source>
        <translation>未找到可连接的设备，请检查是否连接设备，或驱动是否正常。</translation>
    </message>
    <message>
        <source>请先连接设备</source>
        <translation>请先连接设备</translation>
    </message>
    <message>
        <source>读取数据</source>
        <translation>读取数据</translation>
    </message>
    <message>
        <source>取消中：设备仍在发送 %1/%2</source>
        <translation>取消中：设备仍在发送 %1/%2</translation>
    </message>
    <message>
        <source>取消中：设备仍在发送 %1</source>
        <translation>取消中：设备仍在发送 %1</translation>
    </message>
    <message>
        <source>正在读取第%1/%2条数据</source>
        <translation>正在读取第%1/%2条数据</translation>
    </message>
    <message>
        <source>正在请求数据……</source>
        <translation>正在请求数据……</translation>
    </message>
    <message>
        <source>正在读取编号%1 的图片</source>
        <translation>正在读取编号%1 的图片</translation>
    </message>
    <message>
        <source>正在请求图片……</source>
        <translation>正在请求图片……</translation>
    </message>
    <message>
        <source>已读取 %1 条记录，已添加档案“%2”。</source>
        <translation>已读取 %1 条记录，已添加档案“%2”。</translation>
    </message>
    <message>
        <source>读取数据时连接已断开</source>
        <translation>读取数据时连接已断开</translation>
    </message>
    <message>
        <source>已取消读取数据</source>
        <translation>已取消读取数据</translation>
    </message>
    <message>
        <source>%1：没有完整收到的记录，没有添加档案。</source>
        <translation>%1：没有完整收到的记录，没有添加档案。</translation>
    </message>
    <message>
        <source>%1：完整收到 %2 条记录（最后编号 %3）。
是否保留为不完整的档案“%4”？
选择“否”则丢弃这些记录。</source>
        <translation>%1：完整收到 %2 条记录（最后编号 %3）。
是否保留为不完整的档案“%4”？
选择“否”则丢弃这些记录。</translation>
    </message>
    <message>
        <source>已添加不完整的档案“%1”。</source>
        <translation>已添加不完整的档案“%1”。</translation>
    </message>
    <message>
        <source>已丢弃 %1 条不完整的记录。</source>
        <translation>已丢弃 %1 条不完整的记录。</translation>
    </message>
</context>
<context>
    <name>LinkHandler</name>
    <message>
        <source>收到未通过帧头检验数据</source>
        <translation>收到未通过帧头检验数据</translation>
    </message>
    <message>
        <source>收到未通过长度检验数据</source>
        <translation>收到未通过长度检验数据</translation>
    </message>
    <message>
        <source>收到未通过和检验数据</source>
        <translation>收到未通过和检验数据</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>QH77 里氏硬度计</source>
        <translation>QH77 里氏硬度计</translation>
    </message>
    <message>
        <source>QH 77 里氏硬度计</source>
        <translation>QH 77 里氏硬度计</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>新建</source>
        <translation>新建</translation>
    </message>
    <message>
        <source>读取数据</source>
        <translation>读取数据</translation>
    </message>
    <message>
        <source>读取图片</source>
        <translation>读取图片</translation>
    </message>
    <message>
        <source>导出</source>
        <translation>导出</translation>
    </message>
    <message>
        <source>设定</source>
        <translation>设定</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>固件升级</translation>
    </message>
    <message>
        <source> 打开</source>
        <translation> 打开</translation>
    </message>
    <message>
        <source>存储</source>
        <translation>存储</translation>
    </message>
    <message>
        <source>文件夹</source>
        <translation>文件夹</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>移动</source>
        <translation>移动</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>删除</translation>
    </message>
    <message>
        <source> 数据</source>
        <translation> 数据</translation>
    </message>
    <message>
        <source>直方图</source>
        <translation>直方图</translation>
    </message>
    <message>
        <source>折线图</source>
        <translation>折线图</translation>
    </message>
    <message>
        <source>分析</source>
        <translation>分析</translation>
    </message>
    <message>
        <source>表格</source>
        <translation>表格</translation>
    </message>
    <message>
        <source>页</source>
        <translation>页</translation>
    </message>
    <message>
        <source>测量次数：</source>
        <translation>测量次数：</translation>
    </message>
    <message>
        <source>测量值：</source>
        <translation>测量值：</translation>
    </message>
    <message>
        <source>导入图片</source>
        <translation>导入图片</translation>
    </message>
    <message>
        <source>暂无图片显示，快去导入图片吧</source>
        <translation>暂无图片显示，快去导入图片吧</translation>
    </message>
    <message>
        <source>硬度/强度</source>
        <translation>硬度/强度</translation>
    </message>
    <message>
        <source>请选择</source>
        <translation>请选择</translation>
    </message>
    <message>
        <source>冲击次数</source>
        <translation>冲击次数</translation>
    </message>
    <message>
        <source>次</source>
        <translation>次</translation>
    </message>
    <message>
        <source>记录一些备注信息....</source>
        <translation>记录一些备注信息....</translation>
    </message>
    <message>
        <source>测量材料</source>
        <translation>测量材料</translation>
    </message>
    <message>
        <source>阈值上限</source>
        <translation>阈值上限</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>阈值下限</source>
        <translation>阈值下限</translation>
    </message>
    <message>
        <source>冲击装置</source>
        <translation>冲击装置</translation>
    </message>
    <message>
        <source>读取设置</source>
        <translation>读取设置</translation>
    </message>
    <message>
        <source>冲击方向</source>
        <translation>冲击方向</translation>
    </message>
    <message>
        <source>写入设备</source>
        <translation>写入设备</translation>
    </message>
    <message>
        <source>编号 </source>
        <translation>编号 </translation>
    </message>
    <message>
        <source>文件“%1”有损坏，以下部分未能完整读出：</source>
        <translation>文件“%1”有损坏，以下部分未能完整读出：</translation>
    </message>
    <message>
        <source>另有 %1 处损坏</source>
        <translation>另有 %1 处损坏</translation>
    </message>
    <message>
        <source>是否添加能读出的内容？选“否”则不添加这个文件的任何内容。</source>
        <translation>是否添加能读出的内容？选“否”则不添加这个文件的任何内容。</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>日期时间</source>
        <translation>日期时间</translation>
    </message>
    <message>
        <source>数据</source>
        <translation>数据</translation>
    </message>
    <message>
        <source>最大值</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>最小值</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>平均值</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>S.Dev</source>
        <translation>标准差</translation>
    </message>
    <message>
        <source>新建档案</source>
        <translation>新建档案</translation>
    </message>
    <message>
        <source>新建测量</source>
        <translation>新建测量</translation>
    </message>
    <message>
        <source>档案列表</source>
        <translation>档案列表</translation>
    </message>
    <message>
        <source>档案及其测量；选中一个测量即在数据表、统计和图表中显示</source>
        <translation>档案及其测量；选中一个测量即在数据表、统计和图表中显示</translation>
    </message>
    <message>
        <source>测量数据表</source>
        <translation>测量数据表</translation>
    </message>
    <message>
        <source>当前测量的读数：编号、日期时间、数据；右键菜单可复制、删除和标记</source>
        <translation>当前测量的读数：编号、日期时间、数据；右键菜单可复制、删除和标记</translation>
    </message>
    <message>
        <source>测量图片</source>
        <translation>测量图片</translation>
    </message>
    <message>
        <source>最小化</source>
        <translation>最小化</translation>
    </message>
    <message>
        <source>最大化</source>
        <translation>最大化</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>标志</source>
        <translation>标志</translation>
    </message>
    <message>
        <source>data Files</source>
        <translation>数据文件</translation>
    </message>
    <message>
        <source>保存数据到文件</source>
        <translation>保存数据到文件</translation>
    </message>
    <message>
        <source>打开数据文件</source>
        <translation>打开数据文件</translation>
    </message>
    <message>
        <source>保存提示</source>
        <translation>保存提示</translation>
    </message>
    <message>
        <source>数据有未保存的修改，是否在清空前保存？</source>
        <translation>数据有未保存的修改，是否在清空前保存？</translation>
    </message>
    <message>
        <source>数据有未保存的修改，是否在关闭前保存？</source>
        <translation>数据有未保存的修改，是否在关闭前保存？</translation>
    </message>
    <message>
        <source>无法启动固件升级程序：%1</source>
        <translation>无法启动固件升级程序：%1</translation>
    </message>
    <message>
        <source>恢复文件不可用（另一个工作台正在使用，或文件夹不可写）：未保存的数据不会自动备份</source>
        <translation>恢复文件不可用（另一个工作台正在使用，或文件夹不可写）：未保存的数据不会自动备份</translation>
    </message>
    <message>
        <source>另一个工作台正在使用 recovery.dat，本窗口的未保存数据备份在 %1</source>
        <translation>另一个工作台正在使用 recovery.dat，本窗口的未保存数据备份在 %1</translation>
    </message>
    <message>
        <source>无法写入恢复文件：%1</source>
        <translation>无法写入恢复文件：%1</translation>
    </message>
    <message>
        <source>恢复文件已移至“%1”。</source>
        <translation>恢复文件已移至“%1”。</translation>
    </message>
    <message>
        <source>恢复文件保留在“%1”。</source>
        <translation>恢复文件保留在“%1”。</translation>
    </message>
    <message>
        <source>恢复文件已移至 %1</source>
        <translation>恢复文件已移至 %1</translation>
    </message>
    <message>
        <source>上次运行留下了未保存的数据（恢复文件写于 %1）：%2 个档案，%3 个测量，%4 个读数。
是否恢复这些数据？</source>
        <translation>上次运行留下了未保存的数据（恢复文件写于 %1）：%2 个档案，%3 个测量，%4 个读数。
是否恢复这些数据？</translation>
    </message>
    <message>
        <source>恢复未保存的数据</source>
        <translation>恢复未保存的数据</translation>
    </message>
    <message>
        <source>请选择需要同步的list数据</source>
        <translation>请选择需要同步的测量数据</translation>
    </message>
    <message>
        <source>还没有收到设备的设置，请先连接设备并读取设置。没有同步。</source>
        <translation>还没有收到设备的设置，请先连接设备并读取设置。没有同步。</translation>
    </message>
    <message>
        <source>设备的单位 %1 与测量“%2”中读数的单位 %3 不同，同步会改变读数的含义。没有同步。</source>
        <translation>设备的单位 %1 与测量“%2”中读数的单位 %3 不同，同步会改变读数的含义。没有同步。</translation>
    </message>
    <message>
        <source>同步完成</source>
        <translation>同步完成</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>未命名</source>
        <translation>未命名</translation>
    </message>
    <message>
        <source>是否清空现有列表数据？
选“否”则把文件中的档案添加到现有档案之后。</source>
        <translation>是否清空现有列表数据？
选“否”则把文件中的档案添加到现有档案之后。</translation>
    </message>
    <message>
        <source>同步信息到测量</source>
        <translation>同步信息到测量</translation>
    </message>
    <message>
        <source>核查</source>
        <translation>核查</translation>
    </message>
    <message>
        <source>试块…</source>
        <translation>试块…</translation>
    </message>
    <message>
        <source>核查仪器…</source>
        <translation>核查仪器…</translation>
    </message>
    <message>
        <source>核查记录…</source>
        <translation>核查记录…</translation>
    </message>
    <message>
        <source>核查已记录：%1 %2</source>
        <translation>核查已记录：%1 %2</translation>
    </message>
    <message>
        <source>合格</source>
        <translation>合格</translation>
    </message>
    <message>
        <source>不合格</source>
        <translation>不合格</translation>
    </message>
</context>
<context>
    <name>PicturesPanel</name>
    <message>
        <source>读取全部图片</source>
        <translation>读取全部图片</translation>
    </message>
    <message>
        <source>从编号开始..</source>
        <translation>从编号开始..</translation>
    </message>
    <message>
        <source>图片缓冲区</source>
        <translation>图片缓冲区</translation>
    </message>
    <message>
        <source>复制</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>保存图片</source>
        <translation>保存图片</translation>
    </message>
    <message>
        <source>请先连接设备</source>
        <translation>请先连接设备</translation>
    </message>
    <message>
        <source>从设备读取图片，可能需要比较长的等待时间，是否继续？</source>
        <translation>从设备读取图片，可能需要比较长的等待时间，是否继续？</translation>
    </message>
    <message>
        <source>缓冲区没有数据，请先从设备上读取。</source>
        <translation>缓冲区没有数据，请先从设备上读取。</translation>
    </message>
    <message>
        <source>读取图片完成，是否自动同步到“从设备上传”的数据表？
或者自行通过右键同步</source>
        <translation>读取图片完成，是否自动同步到“从设备上传”的数据表？
或者自行通过右键同步</translation>
    </message>
    <message>
        <source>无法创建文件，请使用管理员权限运行程序。</source>
        <translation>无法创建文件，请使用管理员权限运行程序。</translation>
    </message>
    <message>
        <source>读取图片时连接已断开</source>
        <translation>读取图片时连接已断开</translation>
    </message>
    <message>
        <source>已取消读取图片</source>
        <translation>已取消读取图片</translation>
    </message>
    <message>
        <source>%1：没有完整收到的图片。</source>
        <translation>%1：没有完整收到的图片。</translation>
    </message>
    <message>
        <source>%1：完整收到 %2 张图片（最后编号 %3），已保存到数据文件夹并列在图片页，可通过右键“同步图片数据”同步到测量。</source>
        <translation>%1：完整收到 %2 张图片（最后编号 %3），已保存到数据文件夹并列在图片页，可通过右键“同步图片数据”同步到测量。</translation>
    </message>
    <message>
        <source>请重新连接后再读取。</source>
        <translation>请重新连接后再读取。</translation>
    </message>
    <message>
        <source>请重新连接后读取其余图片。</source>
        <translation>请重新连接后读取其余图片。</translation>
    </message>
    <message>
        <source>有图片文件无法创建，请使用管理员权限运行程序。</source>
        <translation>有图片文件无法创建，请使用管理员权限运行程序。</translation>
    </message>
    <message>
        <source>图片传输不完整（宣布 %1 张，收到 %2 张），没有保存和同步图片，请重新读取。</source>
        <translation>图片传输不完整（宣布 %1 张，收到 %2 张），没有保存和同步图片，请重新读取。</translation>
    </message>
    <message>
        <source>保存到图像文件</source>
        <translation>保存到图像文件</translation>
    </message>
    <message>
        <source>Image File</source>
        <translation>BMP 图像文件</translation>
    </message>
    <message>
        <source>打开图像文件.</source>
        <translation>打开图像文件.</translation>
    </message>
    <message>
        <source>Image Files</source>
        <translation>图像文件</translation>
    </message>
    <message>
        <source>无法读取图片文件：%1</source>
        <translation>无法读取图片文件：%1</translation>
    </message>
    <message>
        <source>同步图片会根据编号名字同步，如果已存在数据则覆盖，是否继续？</source>
        <translation>同步图片会根据编号名字同步，如果已存在数据则覆盖，是否继续？</translation>
    </message>
    <message>
        <source>图片同步完成</source>
        <translation>图片同步完成</translation>
    </message>
    <message>
        <source>同步图片数据</source>
        <translation>同步图片数据</translation>
    </message>
    <message>
        <source>导入图片</source>
        <translation>导入图片</translation>
    </message>
    <message>
        <source>删除图片</source>
        <translation>删除图片</translation>
    </message>
</context>
<context>
    <name>PortAccess</name>
    <message>
        <source>无法打开端口：没有指定端口。</source>
        <translation>无法打开端口：没有指定端口。</translation>
    </message>
    <message>
        <source>无法打开端口 %1：端口不接受这些通信设置。</source>
        <translation>无法打开端口 %1：端口不接受这些通信设置。</translation>
    </message>
    <message>
        <source>端口 %1 已经打开。</source>
        <translation>端口 %1 已经打开。</translation>
    </message>
    <message>
        <source>无法打开端口 %1：设备不存在（已拔出？）。</source>
        <translation>无法打开端口 %1：设备不存在（已拔出？）。</translation>
    </message>
    <message>
        <source>无法打开端口 %1：端口正被其他程序占用（例如固件升级程序或另一个工作台）。</source>
        <translation>无法打开端口 %1：端口正被其他程序占用（例如固件升级程序或另一个工作台）。</translation>
    </message>
    <message>
        <source>无法打开端口 %1：没有权限。请安装 udev 规则 70-qh77.rules。</source>
        <translation>无法打开端口 %1：没有权限。请安装 udev 规则 70-qh77.rules。</translation>
    </message>
    <message>
        <source>无法打开端口 %1：没有权限。该端口属于用户组 %2：请把您的用户加入该组并重新登录，或安装 udev 规则 70-qh77.rules。</source>
        <translation>无法打开端口 %1：没有权限。该端口属于用户组 %2：请把您的用户加入该组并重新登录，或安装 udev 规则 70-qh77.rules。</translation>
    </message>
    <message>
        <source>无法打开端口 %1：%2</source>
        <translation>无法打开端口 %1：%2</translation>
    </message>
    <message>
        <source>端口 %1 在 %2 秒内没有接收数据，连接已断开：请检查设备，然后重新连接。</source>
        <translation>端口 %1 在 %2 秒内没有接收数据，连接已断开：请检查设备，然后重新连接。</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>档案名称</source>
        <translation>档案名称</translation>
    </message>
    <message>
        <source>创建时间</source>
        <translation>创建时间</translation>
    </message>
    <message>
        <source>测量名称   </source>
        <translation>测量名称   </translation>
    </message>
    <message>
        <source>测量时间   </source>
        <translation>测量时间   </translation>
    </message>
    <message>
        <source>数据数量   </source>
        <translation>数据数量   </translation>
    </message>
    <message>
        <source>硬度/强度制</source>
        <translation>硬度/强度制</translation>
    </message>
    <message>
        <source>测量材料   </source>
        <translation>测量材料   </translation>
    </message>
    <message>
        <source>测量单位   </source>
        <translation>测量单位   </translation>
    </message>
    <message>
        <source>冲击装置   </source>
        <translation>冲击装置   </translation>
    </message>
    <message>
        <source>冲击方向   </source>
        <translation>冲击方向   </translation>
    </message>
    <message>
        <source>上限阈值   </source>
        <translation>上限阈值   </translation>
    </message>
    <message>
        <source>下限阈值   </source>
        <translation>下限阈值   </translation>
    </message>
    <message>
        <source>档案 %1</source>
        <translation>档案 %1</translation>
    </message>
    <message>
        <source>测量 %1</source>
        <translation>测量 %1</translation>
    </message>
    <message>
        <source>读数 %1</source>
        <translation>读数 %1</translation>
    </message>
    <message>
        <source>数量 %1 超出剩余的 %2 字节所能容纳的</source>
        <translation>数量 %1 超出剩余的 %2 字节所能容纳的</translation>
    </message>
    <message>
        <source>档案数量 %1 为负数</source>
        <translation>档案数量 %1 为负数</translation>
    </message>
    <message>
        <source>第 %1 字节：%2</source>
        <translation>第 %1 字节：%2</translation>
    </message>
    <message>
        <source>无法写入文件“%1”：%2。原有文件保持不变。</source>
        <translation>无法写入文件“%1”：%2。原有文件保持不变。</translation>
    </message>
    <message>
        <source>文件过大，不是数据文件</source>
        <translation>文件过大，不是数据文件</translation>
    </message>
    <message>
        <source>无法创建文件，请使用管理员权限运行程序。</source>
        <translation>无法创建文件，请使用管理员权限运行程序。</translation>
    </message>
    <message>
        <source>无法读取文件“%1”：%2</source>
        <translation>无法读取文件“%1”：%2</translation>
    </message>
    <message>
        <source>文件“%1”已损坏或不是数据文件（%2）</source>
        <translation>文件“%1”已损坏或不是数据文件（%2）</translation>
    </message>
    <message>
        <source>新建测量</source>
        <translation>新建测量</translation>
    </message>
    <message>
        <source>新建档案</source>
        <translation>新建档案</translation>
    </message>
    <message>
        <source>数据提前结束（需要 %1 字节，只剩 %2 字节）</source>
        <translation>数据提前结束（需要 %1 字节，只剩 %2 字节）</translation>
    </message>
    <message>
        <source>长度 %1 超出剩余的 %2 字节</source>
        <translation>长度 %1 超出剩余的 %2 字节</translation>
    </message>
    <message>
        <source>字符串长度 %1 不是偶数</source>
        <translation>字符串长度 %1 不是偶数</translation>
    </message>
    <message>
        <source>无效的时间类型 %1</source>
        <translation>无效的时间类型 %1</translation>
    </message>
    <message>
        <source>无效的日期 %1</source>
        <translation>无效的日期 %1</translation>
    </message>
    <message>
        <source>无效的时间 %1</source>
        <translation>无效的时间 %1</translation>
    </message>
    <message>
        <source>无法读取时区</source>
        <translation>无法读取时区</translation>
    </message>
    <message>
        <source>未知的时区 &quot;%1&quot;</source>
        <translation>未知的时区 &quot;%1&quot;</translation>
    </message>
    <message>
        <source>无效的图片标记 %1</source>
        <translation>无效的图片标记 %1</translation>
    </message>
    <message>
        <source>图片不是完整的 PNG 文件</source>
        <translation>图片不是完整的 PNG 文件</translation>
    </message>
    <message>
        <source>图片尺寸 %1×%2 超出允许的大小</source>
        <translation>图片尺寸 %1×%2 超出允许的大小</translation>
    </message>
    <message>
        <source>图片总量超出允许的大小</source>
        <translation>图片总量超出允许的大小</translation>
    </message>
    <message>
        <source>图片尺寸 %1×%2 与其数据量不符</source>
        <translation>图片尺寸 %1×%2 与其数据量不符</translation>
    </message>
    <message>
        <source>图片无法解码</source>
        <translation>图片无法解码</translation>
    </message>
    <message>
        <source>末尾有 %1 个多余字节</source>
        <translation>末尾有 %1 个多余字节</translation>
    </message>
    <message>
        <source>硬度制</source>
        <translation>硬度制</translation>
    </message>
    <message>
        <source>强度制</source>
        <translation>强度制</translation>
    </message>
    <message>
        <source>钢和铸钢</source>
        <translation>钢和铸钢</translation>
    </message>
    <message>
        <source>合金工具钢</source>
        <translation>合金工具钢</translation>
    </message>
    <message>
        <source>不锈钢</source>
        <translation>不锈钢</translation>
    </message>
    <message>
        <source>锻钢</source>
        <translation>锻钢</translation>
    </message>
    <message>
        <source>铸铅合金</source>
        <translation>铸铅合金</translation>
    </message>
    <message>
        <source>铜锌合金</source>
        <translation>铜锌合金</translation>
    </message>
    <message>
        <source>铜锡合金</source>
        <translation>铜锡合金</translation>
    </message>
    <message>
        <source>灰铸铁</source>
        <translation>灰铸铁</translation>
    </message>
    <message>
        <source>球墨铸铁</source>
        <translation>球墨铸铁</translation>
    </message>
    <message>
        <source>纯铜</source>
        <translation>纯铜</translation>
    </message>
    <message>
        <source>高碳钢</source>
        <translation>高碳钢</translation>
    </message>
    <message>
        <source>铬钢</source>
        <translation>铬钢</translation>
    </message>
    <message>
        <source>铬钒钢</source>
        <translation>铬钒钢</translation>
    </message>
    <message>
        <source>铬镍钢</source>
        <translation>铬镍钢</translation>
    </message>
    <message>
        <source>铬钼钢</source>
        <translation>铬钼钢</translation>
    </message>
    <message>
        <source>铬镍钼钢</source>
        <translation>铬镍钼钢</translation>
    </message>
    <message>
        <source>铬锰硅钢</source>
        <translation>铬锰硅钢</translation>
    </message>
    <message>
        <source>超高强度钢</source>
        <translation>超高强度钢</translation>
    </message>
    <message>
        <source>D型探头</source>
        <translation>D型探头</translation>
    </message>
    <message>
        <source>DC型探头</source>
        <translation>DC型探头</translation>
    </message>
    <message>
        <source>DL型探头</source>
        <translation>DL型探头</translation>
    </message>
    <message>
        <source>D15型探头</source>
        <translation>D15型探头</translation>
    </message>
    <message>
        <source>G型探头</source>
        <translation>G型探头</translation>
    </message>
    <message>
        <source>C型探头</source>
        <translation>C型探头</translation>
    </message>
    <message>
        <source>下</source>
        <translation>下</translation>
    </message>
    <message>
        <source>斜下</source>
        <translation>斜下</translation>
    </message>
    <message>
        <source>水平</source>
        <translation>水平</translation>
    </message>
    <message>
        <source>斜上</source>
        <translation>斜上</translation>
    </message>
    <message>
        <source>上</source>
        <translation>上</translation>
    </message>
    <message>
        <source>%1“%2”</source>
        <translation>%1“%2”</translation>
    </message>
    <message>
        <source>%1：%2 个读数已损坏，第一个是读数 %3，%4</source>
        <translation>%1：%2 个读数已损坏，第一个是读数 %3，%4</translation>
    </message>
    <message>
        <source>系统没有为此用户提供存放数据的位置。本次运行的配置文件在“%1”中读写。</source>
        <translation>系统没有为此用户提供存放数据的位置。本次运行的配置文件在“%1”中读写。</translation>
    </message>
    <message>
        <source>无法创建个人文件夹“%1”（磁盘已满或没有写入权限？）。</source>
        <translation>无法创建个人文件夹“%1”（磁盘已满或没有写入权限？）。</translation>
    </message>
    <message>
        <source>无法进入个人文件夹“%1”（没有访问权限？）。</source>
        <translation>无法进入个人文件夹“%1”（没有访问权限？）。</translation>
    </message>
    <message>
        <source>本次运行的配置文件在“%1”中读写。</source>
        <translation>本次运行的配置文件在“%1”中读写。</translation>
    </message>
    <message>
        <source>无法保存 CSV 文件 %1：%2</source>
        <translation>无法保存 CSV 文件 %1：%2</translation>
    </message>
    <message>
        <source>写入文件失败，请检查磁盘空间和权限（%1）</source>
        <translation>写入文件失败，请检查磁盘空间和权限（%1）</translation>
    </message>
    <message>
        <source>Test Report</source>
        <translation>测试报告</translation>
    </message>
    <message>
        <source>project</source>
        <translation>项目</translation>
    </message>
    <message>
        <source>Company name: </source>
        <translation>公司名称: </translation>
    </message>
    <message>
        <source>Testing User: </source>
        <translation>测试人员: </translation>
    </message>
    <message>
        <source>First Reading date: </source>
        <translation>首次读数日期: </translation>
    </message>
    <message>
        <source>测量次数</source>
        <translation>测量次数</translation>
    </message>
    <message>
        <source>测量日期</source>
        <translation>测量日期</translation>
    </message>
    <message>
        <source>测量材料:</source>
        <translation>测量材料:</translation>
    </message>
    <message>
        <source>单位:</source>
        <translation>单位:</translation>
    </message>
    <message>
        <source>硬度制:</source>
        <translation>硬度制:</translation>
    </message>
    <message>
        <source>冲击装置:</source>
        <translation>冲击装置:</translation>
    </message>
    <message>
        <source>冲击方向:</source>
        <translation>冲击方向:</translation>
    </message>
    <message>
        <source>最大值:</source>
        <translation>最大值:</translation>
    </message>
    <message>
        <source>最小值:</source>
        <translation>最小值:</translation>
    </message>
    <message>
        <source>平均值:</source>
        <translation>平均值:</translation>
    </message>
    <message>
        <source>S.Dev:</source>
        <translation>标准差:</translation>
    </message>
    <message>
        <source>上限阈值:</source>
        <translation>上限阈值:</translation>
    </message>
    <message>
        <source>下限阈值:</source>
        <translation>下限阈值:</translation>
    </message>
    <message>
        <source>直方图</source>
        <translation>直方图</translation>
    </message>
    <message>
        <source>折线图</source>
        <translation>折线图</translation>
    </message>
    <message>
        <source>Notes</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>数据</source>
        <translation>数据</translation>
    </message>
    <message>
        <source>无法创建报告文件 %1：%2</source>
        <translation>无法创建报告文件 %1：%2</translation>
    </message>
    <message>
        <source>无法创建报告文件 %1。</source>
        <translation>无法创建报告文件 %1。</translation>
    </message>
    <message>
        <source>报告文件 %1 未能写完（%2），没有保存。请检查磁盘空间和权限。</source>
        <translation>报告文件 %1 未能写完（%2），没有保存。请检查磁盘空间和权限。</translation>
    </message>
    <message>
        <source>无法创建数据目录 %1：同名的文件已存在。请在设置中选择其他数据目录。</source>
        <translation>无法创建数据目录 %1：同名的文件已存在。请在设置中选择其他数据目录。</translation>
    </message>
    <message>
        <source>无法创建数据目录 %1。请检查权限，或在设置中选择其他数据目录。</source>
        <translation>无法创建数据目录 %1。请检查权限，或在设置中选择其他数据目录。</translation>
    </message>
    <message>
        <source>写入单元格失败</source>
        <translation>写入单元格失败</translation>
    </message>
    <message>
        <source>无法添加工作表“%1”</source>
        <translation>无法添加工作表“%1”</translation>
    </message>
    <message>
        <source>档案</source>
        <translation>档案</translation>
    </message>
    <message>
        <source>测量</source>
        <translation>测量</translation>
    </message>
    <message>
        <source>有效读数</source>
        <translation>有效读数</translation>
    </message>
    <message>
        <source>读数总数</source>
        <translation>读数总数</translation>
    </message>
    <message>
        <source>最大值</source>
        <translation>最大值</translation>
    </message>
    <message>
        <source>最小值</source>
        <translation>最小值</translation>
    </message>
    <message>
        <source>平均值</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>极差</source>
        <translation>极差</translation>
    </message>
    <message>
        <source>变异系数(%)</source>
        <translation>变异系数(%)</translation>
    </message>
    <message>
        <source>低于下限</source>
        <translation>低于下限</translation>
    </message>
    <message>
        <source>高于上限</source>
        <translation>高于上限</translation>
    </message>
    <message>
        <source>限内</source>
        <translation>限内</translation>
    </message>
    <message>
        <source>异常值</source>
        <translation>异常值</translation>
    </message>
    <message>
        <source>单位混合</source>
        <translation>单位混合</translation>
    </message>
    <message>
        <source>测量数量超出了 Excel 工作表的行数上限</source>
        <translation>测量数量超出了 Excel 工作表的行数上限</translation>
    </message>
    <message>
        <source>测量“%1”的读数超出了 Excel 工作表的行数上限</source>
        <translation>测量“%1”的读数超出了 Excel 工作表的行数上限</translation>
    </message>
    <message>
        <source>日期</source>
        <translation>日期</translation>
    </message>
    <message>
        <source>单位</source>
        <translation>单位</translation>
    </message>
    <message>
        <source>硬度/强度</source>
        <translation>硬度/强度</translation>
    </message>
    <message>
        <source>测量材料</source>
        <translation>测量材料</translation>
    </message>
    <message>
        <source>冲击装置</source>
        <translation>冲击装置</translation>
    </message>
    <message>
        <source>冲击方向</source>
        <translation>冲击方向</translation>
    </message>
    <message>
        <source>上限阈值</source>
        <translation>上限阈值</translation>
    </message>
    <message>
        <source>下限阈值</source>
        <translation>下限阈值</translation>
    </message>
    <message>
        <source>无法保存 Excel 文件 %1：%2</source>
        <translation>无法保存 Excel 文件 %1：%2</translation>
    </message>
    <message>
        <source>统计分析</source>
        <translation>统计分析</translation>
    </message>
    <message>
        <source>无法创建工作簿</source>
        <translation>无法创建工作簿</translation>
    </message>
    <message>
        <source>无法以此名称保存文件</source>
        <translation>无法以此名称保存文件</translation>
    </message>
    <message>
        <source>S.Dev</source>
        <translation>标准差</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>数据已保存，但无法写入记录文件“%1”：%2</source>
        <translation>数据已保存，但无法写入记录文件“%1”：%2</translation>
    </message>
    <message>
        <source>数据已保存，但无法删除过时的记录文件“%1”。</source>
        <translation>数据已保存，但无法删除过时的记录文件“%1”。</translation>
    </message>
    <message>
        <source>档案 %1 测量 %2“%3”</source>
        <translation>档案 %1 测量 %2“%3”</translation>
    </message>
    <message>
        <source>JSON 错误：%1（第 %2 字节）</source>
        <translation>JSON 错误：%1（第 %2 字节）</translation>
    </message>
    <message>
        <source>不是记录文件</source>
        <translation>不是记录文件</translation>
    </message>
    <message>
        <source>记录文件版本 %1 无法识别</source>
        <translation>记录文件版本 %1 无法识别</translation>
    </message>
    <message>
        <source>记录项无法读取</source>
        <translation>记录项无法读取</translation>
    </message>
    <message>
        <source>文件过大</source>
        <translation>文件过大</translation>
    </message>
    <message>
        <source>记录文件“%1”无法读取（%2），测量的记录没有加载；数据已打开。</source>
        <translation>记录文件“%1”无法读取（%2），测量的记录没有加载；数据已打开。</translation>
    </message>
    <message numerus="yes">
        <source>记录文件“%1”中有 %n 条记录找不到对应的测量，没有加载：</source>
        <translation>
            <numerusform>记录文件“%1”中有 %n 条记录找不到对应的测量，没有加载：</numerusform>
        </translation>
    </message>
    <message>
        <source>记录文件保持不变，直到下次保存。</source>
        <translation>记录文件保持不变，直到下次保存。</translation>
    </message>
    <message>
        <source>记录文件的副本已保存为“%1”。</source>
        <translation>记录文件的副本已保存为“%1”。</translation>
    </message>
    <message>
        <source>试样编号</source>
        <translation>试样编号</translation>
    </message>
    <message>
        <source>试样描述</source>
        <translation>试样描述</translation>
    </message>
    <message>
        <source>客户</source>
        <translation>客户</translation>
    </message>
    <message>
        <source>订单/任务号</source>
        <translation>订单/任务号</translation>
    </message>
    <message>
        <source>检测地点</source>
        <translation>检测地点</translation>
    </message>
    <message>
        <source>测试位置</source>
        <translation>测试位置</translation>
    </message>
    <message>
        <source>检测人员</source>
        <translation>检测人员</translation>
    </message>
    <message>
        <source>表面状态</source>
        <translation>表面状态</translation>
    </message>
    <message>
        <source>检测标准</source>
        <translation>检测标准</translation>
    </message>
    <message>
        <source>方法偏离</source>
        <translation>方法偏离</translation>
    </message>
    <message>
        <source>限值依据</source>
        <translation>限值依据</translation>
    </message>
    <message>
        <source>备注</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>仪器核查</source>
        <translation>仪器核查</translation>
    </message>
    <message>
        <source>核查过期时的读数</source>
        <translation>核查过期时的读数</translation>
    </message>
    <message>
        <source>有设置项的值无效</source>
        <translation>有设置项的值无效</translation>
    </message>
    <message>
        <source>无法保存实验室设置文件 %1：%2</source>
        <translation>无法保存实验室设置文件 %1：%2</translation>
    </message>
    <message>
        <source>实验室设置文件 %1 正被另一个程序使用，请稍后再试。</source>
        <translation>实验室设置文件 %1 正被另一个程序使用，请稍后再试。</translation>
    </message>
    <message>
        <source>无法读取实验室设置文件 %1：%2</source>
        <translation>无法读取实验室设置文件 %1：%2</translation>
    </message>
    <message>
        <source>不是设置文件</source>
        <translation>不是设置文件</translation>
    </message>
    <message>
        <source>由较新版本的程序写入</source>
        <translation>由较新版本的程序写入</translation>
    </message>
    <message>
        <source>实验室设置文件 %1 已损坏（%2），未被使用。</source>
        <translation>实验室设置文件 %1 已损坏（%2），未被使用。</translation>
    </message>
    <message>
        <source>Leeb Hardness Test Report</source>
        <translation>里氏硬度检测报告</translation>
    </message>
    <message>
        <source>Laboratory</source>
        <translation>实验室</translation>
    </message>
    <message>
        <source>Laboratory:</source>
        <translation>实验室：</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>地址：</translation>
    </message>
    <message>
        <source>Accreditation No.:</source>
        <translation>认可编号：</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>报告</translation>
    </message>
    <message>
        <source>Report No.:</source>
        <translation>报告编号：</translation>
    </message>
    <message>
        <source>Report date:</source>
        <translation>报告日期：</translation>
    </message>
    <message>
        <source>Customer:</source>
        <translation>客户：</translation>
    </message>
    <message>
        <source>Order / job No.:</source>
        <translation>订单/任务号：</translation>
    </message>
    <message>
        <source>Item tested</source>
        <translation>检测样品</translation>
    </message>
    <message>
        <source>Sample ID:</source>
        <translation>试样编号：</translation>
    </message>
    <message>
        <source>Description:</source>
        <translation>试样描述：</translation>
    </message>
    <message>
        <source>Position on the piece:</source>
        <translation>测试位置：</translation>
    </message>
    <message>
        <source>Surface condition:</source>
        <translation>表面状态：</translation>
    </message>
    <message>
        <source>Place of testing:</source>
        <translation>检测地点：</translation>
    </message>
    <message>
        <source>Measurement:</source>
        <translation>测量：</translation>
    </message>
    <message>
        <source>Method</source>
        <translation>检测方法</translation>
    </message>
    <message>
        <source>Test standard:</source>
        <translation>检测标准：</translation>
    </message>
    <message>
        <source>none stated</source>
        <translation>未注明</translation>
    </message>
    <message>
        <source>Impact device:</source>
        <translation>冲击装置：</translation>
    </message>
    <message>
        <source>Impact direction:</source>
        <translation>冲击方向：</translation>
    </message>
    <message>
        <source>Material:</source>
        <translation>测量材料：</translation>
    </message>
    <message>
        <source>Scale and unit:</source>
        <translation>硬度制和单位：</translation>
    </message>
    <message>
        <source>Deviations from the method:</source>
        <translation>方法偏离：</translation>
    </message>
    <message>
        <source>none</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Note: %1 is not one of the Leeb scales ISO 16859-1 names (HLD, HLS, HLE, HLDL, HLD+15, HLC, HLG); the values of this device are outside that standard.</source>
        <translation>注：%1 不在 ISO 16859-1 所列的里氏硬度标尺（HLD、HLS、HLE、HLDL、HLD+15、HLC、HLG）之内；此冲击装置的测量值不属于该标准的范围。</translation>
    </message>
    <message>
        <source>the impact device&apos;s scale</source>
        <translation>冲击装置的标尺</translation>
    </message>
    <message>
        <source>Instrument and test</source>
        <translation>仪器和检测</translation>
    </message>
    <message>
        <source>Instrument:</source>
        <translation>仪器：</translation>
    </message>
    <message>
        <source>QH77 Leeb hardness tester</source>
        <translation>QH77 里氏硬度计</translation>
    </message>
    <message>
        <source>no passing verification on record before the first reading</source>
        <translation>首次读数之前没有合格的仪器核查记录</translation>
    </message>
    <message>
        <source>Instrument verified %1 on block %2: pass</source>
        <translation>%1 在试块 %2 上核查仪器：合格</translation>
    </message>
    <message>
        <source>Instrument verified: %1</source>
        <translation>仪器核查：%1</translation>
    </message>
    <message>
        <source>Verification:</source>
        <translation>仪器核查：</translation>
    </message>
    <message>
        <source>Readings were taken while the instrument&apos;s verification was overdue (from %1).</source>
        <translation>读数是在仪器核查过期时测得的（自 %1 起）。</translation>
    </message>
    <message>
        <source>Operator:</source>
        <translation>检测人员：</translation>
    </message>
    <message>
        <source>Test date(s):</source>
        <translation>检测日期：</translation>
    </message>
    <message>
        <source>%1 to %2 (first and last reading)</source>
        <translation>%1 至 %2（首次和最后一次读数）</translation>
    </message>
    <message>
        <source>Results</source>
        <translation>检测结果</translation>
    </message>
    <message>
        <source>Number of readings (n):</source>
        <translation>读数个数 (n)：</translation>
    </message>
    <message>
        <source>%1 (of %2 readings; the others are not numbers)</source>
        <translation>%1（共 %2 个读数，其余不是数值）</translation>
    </message>
    <message>
        <source>Mean:</source>
        <translation>平均值：</translation>
    </message>
    <message>
        <source>Standard deviation:</source>
        <translation>标准差：</translation>
    </message>
    <message>
        <source>Range (max − min):</source>
        <translation>极差（最大值 − 最小值）：</translation>
    </message>
    <message>
        <source>Minimum:</source>
        <translation>最小值：</translation>
    </message>
    <message>
        <source>Maximum:</source>
        <translation>最大值：</translation>
    </message>
    <message>
        <source>Lower limit:</source>
        <translation>下限：</translation>
    </message>
    <message>
        <source>Upper limit:</source>
        <translation>上限：</translation>
    </message>
    <message>
        <source>Limits specified by:</source>
        <translation>限值依据：</translation>
    </message>
    <message>
        <source>Cp / Cpk:</source>
        <translation>Cp / Cpk：</translation>
    </message>
    <message>
        <source>not tested: the readings are in more than one unit</source>
        <translation>未检验：读数含多种单位</translation>
    </message>
    <message>
        <source>none (Grubbs&apos; test, α = 0.05)</source>
        <translation>无（Grubbs 检验，α = 0.05）</translation>
    </message>
    <message>
        <source>readings %1 (Grubbs&apos; test, α = 0.05): flagged, not removed; every figure above includes them</source>
        <translation>读数 %1（Grubbs 检验，α = 0.05）：仅标出，未剔除；以上各项数值均包含这些读数</translation>
    </message>
    <message>
        <source>Outliers:</source>
        <translation>离群值：</translation>
    </message>
    <message>
        <source>Statement of conformity</source>
        <translation>符合性声明</translation>
    </message>
    <message>
        <source>Decision rule:</source>
        <translation>判定规则：</translation>
    </message>
    <message>
        <source>Judged by:</source>
        <translation>判定依据：</translation>
    </message>
    <message>
        <source>every reading against the limits</source>
        <translation>每个读数与限值比较</translation>
    </message>
    <message>
        <source>the mean against the limits</source>
        <translation>平均值与限值比较</translation>
    </message>
    <message>
        <source>Statement:</source>
        <translation>声明：</translation>
    </message>
    <message>
        <source>The marks of single readings in the table below are information only.</source>
        <translation>下表中单个读数的标记仅供参考。</translation>
    </message>
    <message>
        <source>Charts</source>
        <translation>图表</translation>
    </message>
    <message>
        <source>Picture</source>
        <translation>图片</translation>
    </message>
    <message>
        <source>Individual values</source>
        <translation>单个测量值</translation>
    </message>
    <message>
        <source>Individual values (continued)</source>
        <translation>单个测量值（续）</translation>
    </message>
    <message>
        <source>No.</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>Value</source>
        <translation>测量值</translation>
    </message>
    <message>
        <source>Remark</source>
        <translation>备注</translation>
    </message>
    <message>
        <source>No readings.</source>
        <translation>没有读数。</translation>
    </message>
    <message>
        <source>outlier</source>
        <translation>离群值</translation>
    </message>
    <message>
        <source>below the lower limit</source>
        <translation>低于下限</translation>
    </message>
    <message>
        <source>above the upper limit</source>
        <translation>高于上限</translation>
    </message>
    <message>
        <source>The results relate only to the items tested.</source>
        <translation>检测结果仅对所检测的样品有效。</translation>
    </message>
    <message>
        <source>This report shall not be reproduced except in full without the written approval of the laboratory.</source>
        <translation>未经本实验室书面批准，不得部分复制本报告。</translation>
    </message>
    <message>
        <source>Authorised signatory:</source>
        <translation>授权签字人：</translation>
    </message>
    <message>
        <source>Signature:</source>
        <translation>签字：</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>日期：</translation>
    </message>
    <message>
        <source>End of report</source>
        <translation>报告结束</translation>
    </message>
    <message>
        <source>Report No. %1</source>
        <translation>报告编号 %1</translation>
    </message>
    <message>
        <source>Page %1 of %2</source>
        <translation>第 %1 页，共 %2 页</translation>
    </message>
    <message>
        <source>%1 (converted by the instrument)</source>
        <translation>%1（由仪器换算）</translation>
    </message>
    <message>
        <source>%1 (converted from %2)</source>
        <translation>%1（由 %2 换算）</translation>
    </message>
    <message>
        <source>simple acceptance: a value inside the limits passes; measurement uncertainty is not taken into account</source>
        <translation>简单接受：限值之内的数值合格；不考虑测量不确定度</translation>
    </message>
    <message>
        <source>guarded acceptance: a value passes when it lies inside the limits narrowed by a guard band of %1 on each side</source>
        <translation>带保护带的接受：数值在每侧收窄 %1 保护带后的限值之内时合格</translation>
    </message>
    <message>
        <source>No limits were set: no statement of conformity is made.</source>
        <translation>未设定限值：不作符合性声明。</translation>
    </message>
    <message>
        <source>There are no numeric readings: no statement of conformity is made.</source>
        <translation>没有数值读数：不作符合性声明。</translation>
    </message>
    <message>
        <source>The readings are in more than one unit: no statement of conformity is made.</source>
        <translation>读数含多种单位：不作符合性声明。</translation>
    </message>
    <message>
        <source>the limits %1</source>
        <translation>限值 %1</translation>
    </message>
    <message>
        <source>The item does not conform to its requirements: the mean %1 is below %2.</source>
        <translation>样品不符合规定：平均值 %1 低于%2。</translation>
    </message>
    <message>
        <source>The item does not conform to its requirements: the mean %1 is above %2.</source>
        <translation>样品不符合规定：平均值 %1 高于%2。</translation>
    </message>
    <message>
        <source>The item conforms to its requirements: the mean %1 lies within %2.</source>
        <translation>样品符合规定：平均值 %1 在%2之内。</translation>
    </message>
    <message>
        <source>The item conforms to its requirements: all %1 readings lie within %2.</source>
        <translation>样品符合规定：全部 %1 个读数均在%2之内。</translation>
    </message>
    <message>
        <source>The item does not conform to its requirements: of %1 readings, %2 are below and %3 above %4.</source>
        <translation>样品不符合规定：%1 个读数中有 %2 个低于、%3 个高于%4。</translation>
    </message>
</context>
<context>
    <name>ReadingsPanel</name>
    <message>
        <source>复制</source>
        <translation>复制</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>标记</source>
        <translation>标记</translation>
    </message>
    <message>
        <source>撤销标记</source>
        <translation>撤销标记</translation>
    </message>
    <message>
        <source>撤销全部标记</source>
        <translation>撤销全部标记</translation>
    </message>
    <message>
        <source>删除被标记的数据</source>
        <translation>删除被标记的数据</translation>
    </message>
</context>
<context>
    <name>ReadingsTableModel</name>
    <message>
        <source>Grubbs 检验判为离群值（显著性 0.05）</source>
        <translation>Grubbs 检验判为离群值（显著性 0.05）</translation>
    </message>
</context>
<context>
    <name>RecordPanel</name>
    <message>
        <source>复制上一测量的记录</source>
        <translation>复制上一测量的记录</translation>
    </message>
    <message>
        <source>把上一测量的记录复制到当前测量（测试位置除外）</source>
        <translation>把上一测量的记录复制到当前测量（测试位置除外）</translation>
    </message>
    <message>
        <source>无</source>
        <translation>无</translation>
    </message>
</context>
<context>
    <name>RecoveryFile</name>
    <message>
        <source>没有恢复文件</source>
        <translation>没有恢复文件</translation>
    </message>
    <message>
        <source>无法移动恢复文件“%1”：%2</source>
        <translation>无法移动恢复文件“%1”：%2</translation>
    </message>
</context>
<context>
    <name>SerialHandle</name>
    <message>
        <source>从设备上传</source>
        <translation>从设备上传</translation>
    </message>
    <message>
        <source>正在读取第</source>
        <translation>正在读取第</translation>
    </message>
    <message>
        <source>条数据</source>
        <translation>条数据</translation>
    </message>
    <message>
        <source>正在检索编号</source>
        <translation>正在检索编号</translation>
    </message>
    <message>
        <source> 的图片</source>
        <translation> 的图片</translation>
    </message>
    <message>
        <source>正在读取编号</source>
        <translation>正在读取编号</translation>
    </message>
    <message>
        <source>设备上没有图片！</source>
        <translation>设备上没有图片！</translation>
    </message>
</context>
<context>
    <name>SerialThread</name>
    <message>
        <source>无效的参数</source>
        <translation>无效的参数</translation>
    </message>
    <message>
        <source>COM口异常</source>
        <translation>COM口异常</translation>
    </message>
    <message>
        <source>IO异常</source>
        <translation>IO异常</translation>
    </message>
    <message>
        <source>未知的异常COM可能已经打开</source>
        <translation>未知的异常COM可能已经打开</translation>
    </message>
</context>
<context>
    <name>SettingsPanel</name>
    <message>
        <source>起始设置</source>
        <translation>起始设置</translation>
    </message>
    <message>
        <source>设备的设置</source>
        <translation>设备的设置</translation>
    </message>
    <message>
        <source>设备没有回答设置查询，设备的设置未知。没有写入任何设置。</source>
        <translation>设备没有回答设置查询，设备的设置未知。没有写入任何设置。</translation>
    </message>
    <message>
        <source>超出范围 %1–%2</source>
        <translation>超出范围 %1–%2</translation>
    </message>
    <message>
        <source>下限 %1 高于上限 %2</source>
        <translation>下限 %1 高于上限 %2</translation>
    </message>
    <message>
        <source>测量“%1”的设置</source>
        <translation>测量“%1”的设置</translation>
    </message>
    <message>
        <source>请先连接设备</source>
        <translation>请先连接设备</translation>
    </message>
    <message>
        <source>请先选择%1，再写入设备。没有写入任何设置。</source>
        <translation>请先选择%1，再写入设备。没有写入任何设置。</translation>
    </message>
    <message>
        <source>、</source>
        <translation>、</translation>
    </message>
    <message>
        <source>阈值超出设备能保存的范围（硬度制最大 6553.5，强度制最大 65535），请修改阈值后再写入。没有写入任何设置。</source>
        <translation>阈值超出设备能保存的范围（硬度制最大 6553.5，强度制最大 65535），请修改阈值后再写入。没有写入任何设置。</translation>
    </message>
    <message>
        <source>设备的设置与面板相同，没有写入。</source>
        <translation>设备的设置与面板相同，没有写入。</translation>
    </message>
    <message>
        <source>%1 %2 → %3</source>
        <translation>%1 %2 → %3</translation>
    </message>
    <message>
        <source>写入设备将更改：%1。是否写入？</source>
        <translation>写入设备将更改：%1。是否写入？</translation>
    </message>
    <message>
        <source>，</source>
        <translation>，</translation>
    </message>
    <message>
        <source>没有写入任何设置。</source>
        <translation>没有写入任何设置。</translation>
    </message>
    <message>
        <source>已写入</source>
        <translation>已写入</translation>
    </message>
    <message>
        <source>写入后设备报告的设置不同：%1</source>
        <translation>写入后设备报告的设置不同：%1</translation>
    </message>
</context>
<context>
    <name>StoreEdits</name>
    <message numerus="yes">
        <source>撤销“%1”也会删除之后加入的 %n 个读数（实时数据或读取的数据）。是否撤销？</source>
        <translation>
            <numerusform>撤销“%1”也会删除之后加入的 %n 个读数（实时数据或读取的数据）。是否撤销？</numerusform>
        </translation>
    </message>
    <message>
        <source>删除读数</source>
        <translation>删除读数</translation>
    </message>
    <message>
        <source>删除被标记的数据</source>
        <translation>删除被标记的数据</translation>
    </message>
    <message>
        <source>标记</source>
        <translation>标记</translation>
    </message>
    <message>
        <source>撤销标记</source>
        <translation>撤销标记</translation>
    </message>
    <message>
        <source>撤销全部标记</source>
        <translation>撤销全部标记</translation>
    </message>
    <message>
        <source>编辑记录</source>
        <translation>编辑记录</translation>
    </message>
</context>
<context>
    <name>TestBlocksDialog</name>
    <message>
        <source>试块</source>
        <translation>试块</translation>
    </message>
    <message>
        <source>编号</source>
        <translation>编号</translation>
    </message>
    <message>
        <source>标称值</source>
        <translation>标称值</translation>
    </message>
    <message>
        <source>不确定度</source>
        <translation>不确定度</translation>
    </message>
    <message>
        <source>有效期至</source>
        <translation>有效期至</translation>
    </message>
    <message>
        <source>允许误差 / 重复性</source>
        <translation>允许误差 / 重复性</translation>
    </message>
    <message>
        <source>状态</source>
        <translation>状态</translation>
    </message>
    <message>
        <source>添加…</source>
        <translation>添加…</translation>
    </message>
    <message>
        <source>编辑…</source>
        <translation>编辑…</translation>
    </message>
    <message>
        <source>退役</source>
        <translation>退役</translation>
    </message>
    <message>
        <source>%1（本试块）</source>
        <translation>%1（本试块）</translation>
    </message>
    <message>
        <source>%1（默认）</source>
        <translation>%1（默认）</translation>
    </message>
    <message>
        <source>%1
请修复或移走该文件后再添加试块；试块列表暂不能更改。</source>
        <translation>%1
请修复或移走该文件后再添加试块；试块列表暂不能更改。</translation>
    </message>
    <message>
        <source>试块文件无法读取，不能更改。</source>
        <translation>试块文件无法读取，不能更改。</translation>
    </message>
    <message>
        <source>已退役</source>
        <translation>已退役</translation>
    </message>
    <message>
        <source>已过期</source>
        <translation>已过期</translation>
    </message>
    <message>
        <source>在用</source>
        <translation>在用</translation>
    </message>
    <message>
        <source>还没有试块：请添加实验室的标准试块。</source>
        <translation>还没有试块：请添加实验室的标准试块。</translation>
    </message>
    <message>
        <source>恢复使用</source>
        <translation>恢复使用</translation>
    </message>
    <message>
        <source>试块没有保存：%1</source>
        <translation>试块没有保存：%1</translation>
    </message>
    <message>
        <source>试块编号 %1 已存在，请换一个编号。</source>
        <translation>试块编号 %1 已存在，请换一个编号。</translation>
    </message>
</context>
<context>
    <name>TreePanel</name>
    <message>
        <source>新建档案</source>
        <translation>新建档案</translation>
    </message>
    <message>
        <source>新建测量</source>
        <translation>新建测量</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>删除</translation>
    </message>
    <message>
        <source>上移</source>
        <translation>上移</translation>
    </message>
    <message>
        <source>同步信息到测量</source>
        <translation>同步信息到测量</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>重命名</translation>
    </message>
    <message>
        <source>属性</source>
        <translation>属性</translation>
    </message>
    <message>
        <source>保存</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>导出excel文件</source>
        <translation>导出 Excel 文件</translation>
    </message>
    <message>
        <source>导出PDF</source>
        <translation>导出PDF</translation>
    </message>
    <message>
        <source>同步图片数据</source>
        <translation>同步图片数据</translation>
    </message>
    <message>
        <source>导出CSV文件</source>
        <translation>导出CSV文件</translation>
    </message>
    <message>
        <source>数据删除提示</source>
        <translation>数据删除提示</translation>
    </message>
    <message>
        <source>数据删除后无法恢复，是否继续删除？</source>
        <translation>数据删除后无法恢复，是否继续删除？</translation>
    </message>
    <message>
        <source>撤销</source>
        <translation>撤销</translation>
    </message>
    <message>
        <source>重做</source>
        <translation>重做</translation>
    </message>
    <message>
        <source>撤销“%1”</source>
        <translation>撤销“%1”</translation>
    </message>
    <message>
        <source>重做“%1”</source>
        <translation>重做“%1”</translation>
    </message>
</context>
<context>
    <name>UI_Config</name>
    <message>
        <source>设置</source>
        <translation>设置</translation>
    </message>
    <message>
        <source>系统设定</source>
        <translation>系统设定</translation>
    </message>
    <message>
        <source>PDF设定</source>
        <translation>PDF设定</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>语言</translation>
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
        <translation>数据存放目录</translation>
    </message>
    <message>
        <source>图片记录</source>
        <translation>图片记录</translation>
    </message>
    <message>
        <source>是</source>
        <translation>是</translation>
    </message>
    <message>
        <source>否</source>
        <translation>否</translation>
    </message>
    <message>
        <source>PDF LOGO</source>
        <translation>PDF 徽标</translation>
    </message>
    <message>
        <source>测试人员</source>
        <translation>测试人员</translation>
    </message>
    <message>
        <source>公司名称</source>
        <translation>公司名称</translation>
    </message>
    <message>
        <source>图表</source>
        <translation>图表</translation>
    </message>
    <message>
        <source>无</source>
        <translation>无</translation>
    </message>
    <message>
        <source>直方图</source>
        <translation>直方图</translation>
    </message>
    <message>
        <source>折线图</source>
        <translation>折线图</translation>
    </message>
    <message>
        <source>折线图和直方图</source>
        <translation>折线图和直方图</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>确认</translation>
    </message>
    <message>
        <source>选择保存的文件路径</source>
        <translation>选择保存的文件路径</translation>
    </message>
    <message>
        <source>打开图像文件.</source>
        <translation>打开图像文件.</translation>
    </message>
    <message>
        <source>Image Files</source>
        <translation>图像文件</translation>
    </message>
    <message>
        <source>无法创建文件，请使用管理员权限运行程序。</source>
        <translation>无法创建文件，请使用管理员权限运行程序。</translation>
    </message>
    <message>
        <source>实验室</source>
        <translation>实验室</translation>
    </message>
    <message>
        <source>请修复或删除该文件后再设置。</source>
        <translation>请修复或删除该文件后再设置。</translation>
    </message>
    <message>
        <source>实验室名称</source>
        <translation>实验室名称</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>地址</translation>
    </message>
    <message>
        <source>认可编号（可选）</source>
        <translation>认可编号（可选）</translation>
    </message>
    <message>
        <source>报告编号前缀</source>
        <translation>报告编号前缀</translation>
    </message>
    <message>
        <source>授权签字人</source>
        <translation>授权签字人</translation>
    </message>
    <message>
        <source>简单接受</source>
        <translation>简单接受</translation>
    </message>
    <message>
        <source>保护带</source>
        <translation>保护带</translation>
    </message>
    <message>
        <source>简单接受：限值之内的数值合格，不考虑测量不确定度。
保护带：限值每侧收窄保护带宽度后再判定。</source>
        <translation>简单接受：限值之内的数值合格，不考虑测量不确定度。
保护带：限值每侧收窄保护带宽度后再判定。</translation>
    </message>
    <message>
        <source>判定规则</source>
        <translation>判定规则</translation>
    </message>
    <message>
        <source>保护带宽度</source>
        <translation>保护带宽度</translation>
    </message>
    <message>
        <source>平均值</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>每个读数</source>
        <translation>每个读数</translation>
    </message>
    <message>
        <source>符合性判定依据</source>
        <translation>符合性判定依据</translation>
    </message>
    <message>
        <source>标准</source>
        <translation>标准</translation>
    </message>
    <message>
        <source>报告模板</source>
        <translation>报告模板</translation>
    </message>
    <message>
        <source>核查冲击次数</source>
        <translation>核查冲击次数</translation>
    </message>
    <message>
        <source> 小时</source>
        <translation> 小时</translation>
    </message>
    <message>
        <source>核查有效期</source>
        <translation>核查有效期</translation>
    </message>
    <message>
        <source>下一个报告编号：%1</source>
        <translation>下一个报告编号：%1</translation>
    </message>
</context>
<context>
    <name>Verification</name>
    <message>
        <source>没有读数</source>
        <translation>没有读数</translation>
    </message>
    <message>
        <source>试块证书已于 %1 过期</source>
        <translation>试块证书已于 %1 过期</translation>
    </message>
    <message>
        <source>读数 %1 不是 HL</source>
        <translation>读数 %1 不是 HL</translation>
    </message>
    <message>
        <source>读数 %1 的冲击装置 %2 与试块的 %3 不同</source>
        <translation>读数 %1 的冲击装置 %2 与试块的 %3 不同</translation>
    </message>
    <message>
        <source>无法读取试块文件 %1：%2</source>
        <translation>无法读取试块文件 %1：%2</translation>
    </message>
    <message>
        <source>试块文件 %1 已损坏，未作更改。</source>
        <translation>试块文件 %1 已损坏，未作更改。</translation>
    </message>
    <message>
        <source>无法写入试块文件 %1：%2</source>
        <translation>无法写入试块文件 %1：%2</translation>
    </message>
    <message>
        <source>试块 %1 已存在。</source>
        <translation>试块 %1 已存在。</translation>
    </message>
    <message>
        <source>无法写入校验记录 %1：%2</source>
        <translation>无法写入校验记录 %1：%2</translation>
    </message>
    <message>
        <source>这个名字被一个文件夹占用，请移走或改名</source>
        <translation>这个名字被一个文件夹占用，请移走或改名</translation>
    </message>
    <message>
        <source>没有写入权限</source>
        <translation>没有写入权限</translation>
    </message>
    <message>
        <source>磁盘已满</source>
        <translation>磁盘已满</translation>
    </message>
</context>
<context>
    <name>VerificationLogDialog</name>
    <message>
        <source>核查记录</source>
        <translation>核查记录</translation>
    </message>
    <message>
        <source>试块</source>
        <translation>试块</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>时间</translation>
    </message>
    <message>
        <source>操作员</source>
        <translation>操作员</translation>
    </message>
    <message>
        <source>仪器</source>
        <translation>仪器</translation>
    </message>
    <message>
        <source>读数</source>
        <translation>读数</translation>
    </message>
    <message>
        <source>平均值</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>误差</source>
        <translation>误差</translation>
    </message>
    <message>
        <source>重复性</source>
        <translation>重复性</translation>
    </message>
    <message>
        <source>允许误差 / 重复性</source>
        <translation>允许误差 / 重复性</translation>
    </message>
    <message>
        <source>来源</source>
        <translation>来源</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>全部试块</source>
        <translation>全部试块</translation>
    </message>
    <message>
        <source>记录文件中有 %1 行不完整（写入时中断），未列出。</source>
        <translation>记录文件中有 %1 行不完整（写入时中断），未列出。</translation>
    </message>
    <message>
        <source>还没有核查记录。</source>
        <translation>还没有核查记录。</translation>
    </message>
    <message>
        <source>实时</source>
        <translation>实时</translation>
    </message>
    <message>
        <source>输入</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>实时和输入</source>
        <translation>实时和输入</translation>
    </message>
    <message>
        <source>合格</source>
        <translation>合格</translation>
    </message>
    <message>
        <source>不合格</source>
        <translation>不合格</translation>
    </message>
    <message>
        <source>试块 %1 的误差</source>
        <translation>试块 %1 的误差</translation>
    </message>
    <message>
        <source>误差 (HL)</source>
        <translation>误差 (HL)</translation>
    </message>
    <message>
        <source>允许误差</source>
        <translation>允许误差</translation>
    </message>
</context>
<context>
    <name>VerificationPanel</name>
    <message>
        <source>核查进行中：实时读数进入核查，不进入当前测量</source>
        <translation>核查进行中：实时读数进入核查，不进入当前测量</translation>
    </message>
    <message>
        <source>尚未核查仪器：需要核查</source>
        <translation>尚未核查仪器：需要核查</translation>
    </message>
    <message>
        <source>合格</source>
        <translation>合格</translation>
    </message>
    <message>
        <source>不合格</source>
        <translation>不合格</translation>
    </message>
    <message>
        <source>上次核查：%1
%2 %3</source>
        <translation>上次核查：%1
%2 %3</translation>
    </message>
    <message>
        <source>已超过 %1 小时：需要核查</source>
        <translation>已超过 %1 小时：需要核查</translation>
    </message>
    <message>
        <source>需要核查</source>
        <translation>需要核查</translation>
    </message>
</context>
<context>
    <name>VerificationRunDialog</name>
    <message>
        <source>核查仪器</source>
        <translation>核查仪器</translation>
    </message>
    <message>
        <source>试块</source>
        <translation>试块</translation>
    </message>
    <message>
        <source>开始核查</source>
        <translation>开始核查</translation>
    </message>
    <message>
        <source>读数</source>
        <translation>读数</translation>
    </message>
    <message>
        <source>输入读数（HL）</source>
        <translation>输入读数（HL）</translation>
    </message>
    <message>
        <source>添加读数</source>
        <translation>添加读数</translation>
    </message>
    <message>
        <source>删除读数</source>
        <translation>删除读数</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>结果</translation>
    </message>
    <message>
        <source>冲击次数</source>
        <translation>冲击次数</translation>
    </message>
    <message>
        <source>平均值</source>
        <translation>平均值</translation>
    </message>
    <message>
        <source>误差（平均值 − 标称值）</source>
        <translation>误差（平均值 − 标称值）</translation>
    </message>
    <message>
        <source>重复性（最大 − 最小）</source>
        <translation>重复性（最大 − 最小）</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>完成</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>没有在用的试块：请先在“核查 → 试块…”中添加。</source>
        <translation>没有在用的试块：请先在“核查 → 试块…”中添加。</translation>
    </message>
    <message>
        <source>%1，有效期至 %2；允许误差 ±%3 HL，允许重复性 %4 HL</source>
        <translation>%1，有效期至 %2；允许误差 ±%3 HL，允许重复性 %4 HL</translation>
    </message>
    <message>
        <source>不能用此试块核查：%1</source>
        <translation>不能用此试块核查：%1</translation>
    </message>
    <message>
        <source>；</source>
        <translation>；</translation>
    </message>
    <message>
        <source>核查记录没有保存，核查仍在进行：%1</source>
        <translation>核查记录没有保存，核查仍在进行：%1</translation>
    </message>
    <message>
        <source>放弃这次核查和它的 %1 个读数？</source>
        <translation>放弃这次核查和它的 %1 个读数？</translation>
    </message>
    <message>
        <source>%1.  %2 HL%3  %4</source>
        <translation>%1.  %2 HL%3  %4</translation>
    </message>
    <message>
        <source>（输入）</source>
        <translation>（输入）</translation>
    </message>
    <message>
        <source>（实时）</source>
        <translation>（实时）</translation>
    </message>
    <message>
        <source>开始后，仪器的实时读数进入本次核查。</source>
        <translation>开始后，仪器的实时读数进入本次核查。</translation>
    </message>
    <message>
        <source>未连接仪器：开始后可输入读数。</source>
        <translation>未连接仪器：开始后可输入读数。</translation>
    </message>
    <message>
        <source>%1 HL（允许 ±%2）%3</source>
        <translation>%1 HL（允许 ±%2）%3</translation>
    </message>
    <message>
        <source>符合</source>
        <translation>符合</translation>
    </message>
    <message>
        <source>超出</source>
        <translation>超出</translation>
    </message>
    <message>
        <source>%1 HL（允许 %2）%3</source>
        <translation>%1 HL（允许 %2）%3</translation>
    </message>
    <message>
        <source>还需 %1 次冲击</source>
        <translation>还需 %1 次冲击</translation>
    </message>
    <message>
        <source>合格</source>
        <translation>合格</translation>
    </message>
    <message>
        <source>不合格</source>
        <translation>不合格</translation>
    </message>
    <message>
        <source>不能合格：%1</source>
        <translation>不能合格：%1</translation>
    </message>
</context>
</TS>
