<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="zh_CN" sourcelanguage="en">
<context>
    <name>main</name>
    <message>
        <source>Tarvex</source>
        <translation>Tarvex 矩阵控制台</translation>
    </message>
</context>
<context>
    <name>Header</name>
    <message>
        <source>Advance</source>
        <translation>高级设置</translation>
    </message>
    <message>
        <source>Custom</source>
        <translation>客户定制</translation>
    </message>
    <message>
        <source>Tarvex</source>
        <translation>Tarvex 矩阵控制台</translation>
    </message>
    <message>
        <source>Naming</source>
        <translation>通道命名</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>场景</translation>
    </message>
    <message>
        <source>Setting</source>
        <translation>设置界面</translation>
    </message>
    <message>
        <source>Switch</source>
        <translation>通道切换</translation>
    </message>
    <message>
        <source>Videowall</source>
        <translation>拼接</translation>
    </message>
</context>
<context>
    <name>Footer</name>
    <message>
        <source>Connected</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Disconnected</source>
        <translation>断开</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>网络</translation>
    </message>
    <message>
        <source>Serialport</source>
        <translation>串口</translation>
    </message>
</context>
<context>
    <name>Setting</name>
    <message>
        <source>115200</source>
        <translation>115200</translation>
    </message>
    <message>
        <source>19200</source>
        <translation>19200</translation>
    </message>
    <message>
        <source>9600</source>
        <translation>9600</translation>
    </message>
    <message>
        <source>Baudrate</source>
        <translation>波特率</translation>
    </message>
    <message>
        <source>Beep</source>
        <translation>蜂鸣器</translation>
    </message>
    <message>
        <source>COM</source>
        <translation>串口</translation>
    </message>
    <message>
        <source>Comfirm to reset to factory mode? &#xd;
Terminal will reboot, please wait and re-connect.</source>
        <translation>确认恢复出厂模式？&#xd;
设备将重启，请稍候重新连接。</translation>
    </message>
    <message>
        <source>Connect</source>
        <translation>连接</translation>
    </message>
    <message>
        <source>Connect Setting</source>
        <translation>连接设置</translation>
    </message>
    <message>
        <source>Connection Type</source>
        <translation>连接方式</translation>
    </message>
    <message>
        <source>Disconnect</source>
        <translation>断开</translation>
    </message>
    <message>
        <source>Factory Reset</source>
        <translation>恢复出厂模式</translation>
    </message>
    <message>
        <source>Gateway</source>
        <translation>网关</translation>
    </message>
    <message>
        <source>IP Address</source>
        <translation>IP 地址</translation>
    </message>
    <message>
        <source>Language</source>
        <translation>语言(Language)</translation>
    </message>
    <message>
        <source>NO</source>
        <translation>否</translation>
    </message>
    <message>
        <source>Netmask</source>
        <translation>子网掩码</translation>
    </message>
    <message>
        <source>Network</source>
        <translation>网络</translation>
    </message>
    <message>
        <source>Network Setting</source>
        <translation>网络设置</translation>
    </message>
    <message>
        <source>OFF</source>
        <translation>关</translation>
    </message>
    <message>
        <source>ON</source>
        <translation>开</translation>
    </message>
    <message>
        <source>Other Setting</source>
        <translation>其他设置</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Reset?</source>
        <translation>恢复出厂？</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Scan</source>
        <translation>扫描</translation>
    </message>
    <message>
        <source>Serial Port</source>
        <translation>串口号</translation>
    </message>
    <message>
        <source>YES</source>
        <translation>是</translation>
    </message>
</context>
<context>
    <name>TSwitch</name>
    <message>
        <source>Close Output</source>
        <translation>关闭输出</translation>
    </message>
    <message>
        <source>DispalyBanner</source>
        <translation>显示横幅</translation>
    </message>
    <message>
        <source>Input Channel</source>
        <translation>输入通道</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>One To All</source>
        <translation>一对所有</translation>
    </message>
    <message>
        <source>One To One</source>
        <translation>一对一</translation>
    </message>
    <message>
        <source>Open Output</source>
        <translation>打开输出</translation>
    </message>
    <message>
        <source>Output Channel</source>
        <translation>输出通道</translation>
    </message>
    <message>
        <source>Refresh</source>
        <translation>刷新</translation>
    </message>
</context>
<context>
    <name>ChannelName</name>
    <message>
        <source>Clear</source>
        <translation>清除</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Input Channel</source>
        <translation>输入通道</translation>
    </message>
    <message>
        <source>Output Channel</source>
        <translation>输出通道</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>场景</translation>
    </message>
</context>
<context>
    <name>Sence</name>
    <message>
        <source>Default</source>
        <translation>默认</translation>
    </message>
    <message>
        <source>Loop</source>
        <translation>轮询</translation>
    </message>
    <message>
        <source>Loop Intervel</source>
        <translation>轮询间隔</translation>
    </message>
    <message>
        <source>Loop Start</source>
        <translation>开始轮询</translation>
    </message>
    <message>
        <source>Loop Stop</source>
        <translation>停止轮询</translation>
    </message>
    <message>
        <source>Recall</source>
        <translation>调用</translation>
    </message>
    <message>
        <source>S</source>
        <translation>场</translation>
    </message>
    <message>
        <source>Scene</source>
        <translation>场景</translation>
    </message>
    <message>
        <source>Store</source>
        <translation>保存</translation>
    </message>
</context>
<context>
    <name>Advance</name>
    <message>
        <source>0</source>
        <translation>0</translation>
    </message>
    <message>
        <source>1 H mirror</source>
        <translation>1 水平镜像</translation>
    </message>
    <message>
        <source>1 H&amp;V mirror</source>
        <translation>1 水平和垂直镜像</translation>
    </message>
    <message>
        <source>1 No mirror</source>
        <translation>1 无镜像</translation>
    </message>
    <message>
        <source>1 V mirror</source>
        <translation>1 垂直镜像</translation>
    </message>
    <message>
        <source>1080P</source>
        <translation>1080P</translation>
    </message>
    <message>
        <source>180</source>
        <translation>180</translation>
    </message>
    <message>
        <source>1X1</source>
        <translation>1X1</translation>
    </message>
    <message>
        <source>1X2</source>
        <translation>1X2</translation>
    </message>
    <message>
        <source>1X3</source>
        <translation>1X3</translation>
    </message>
    <message>
        <source>1X4</source>
        <translation>1X4</translation>
    </message>
    <message>
        <source>2 H mirror</source>
        <translation>2 水平镜像</translation>
    </message>
    <message>
        <source>2 H&amp;V mirror</source>
        <translation>2 水平和垂直镜像</translation>
    </message>
    <message>
        <source>2 No mirror</source>
        <translation>2 无镜像</translation>
    </message>
    <message>
        <source>2 V mirror</source>
        <translation>2 垂直镜像</translation>
    </message>
    <message>
        <source>270</source>
        <translation>270</translation>
    </message>
    <message>
        <source>2X1</source>
        <translation>2X1</translation>
    </message>
    <message>
        <source>2X2</source>
        <translation>2X2</translation>
    </message>
    <message>
        <source>3 H mirror</source>
        <translation>3 水平镜像</translation>
    </message>
    <message>
        <source>3 H&amp;V mirror</source>
        <translation>3 水平和垂直镜像</translation>
    </message>
    <message>
        <source>3 No mirror</source>
        <translation>3 无镜像</translation>
    </message>
    <message>
        <source>3 V mirror</source>
        <translation>3 垂直镜像</translation>
    </message>
    <message>
        <source>3X1</source>
        <translation>3X1</translation>
    </message>
    <message>
        <source>4 H mirror</source>
        <translation>4 水平镜像</translation>
    </message>
    <message>
        <source>4 H&amp;V mirror</source>
        <translation>4 水平和垂直镜像</translation>
    </message>
    <message>
        <source>4 No mirror</source>
        <translation>4 无镜像</translation>
    </message>
    <message>
        <source>4 V mirror</source>
        <translation>4 垂直镜像</translation>
    </message>
    <message>
        <source>4K30</source>
        <translation>4K30</translation>
    </message>
    <message>
        <source>4X1</source>
        <translation>4X1</translation>
    </message>
    <message>
        <source>720P</source>
        <translation>720P</translation>
    </message>
    <message>
        <source>90</source>
        <translation>90</translation>
    </message>
    <message>
        <source>Alpha</source>
        <translation>透明度</translation>
    </message>
    <message>
        <source>Analog</source>
        <translation>模拟</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音频</translation>
    </message>
    <message>
        <source>Audio Select</source>
        <translation>音频选择</translation>
    </message>
    <message>
        <source>AudioSelect</source>
        <translation>音频选择</translation>
    </message>
    <message>
        <source>BYPASS_MATRIX</source>
        <translation>直通矩阵</translation>
    </message>
    <message>
        <source>BackColor</source>
        <translation>背景色</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>蓝色</translation>
    </message>
    <message>
        <source>Bottom</source>
        <translation>底部</translation>
    </message>
    <message>
        <source>Center</source>
        <translation>居中</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>关闭</translation>
    </message>
    <message>
        <source>Color</source>
        <translation>颜色</translation>
    </message>
    <message>
        <source>DUAL_LEFT1_RIGHT2</source>
        <translation>双画面 左1右2</translation>
    </message>
    <message>
        <source>DUAL_LEFT1_RIGHT2 4:3</source>
        <translation>双画面 左1右2 4:3</translation>
    </message>
    <message>
        <source>DUAL_LEFT3_RIGHT4</source>
        <translation>双画面 左3右4</translation>
    </message>
    <message>
        <source>DUAL_LEFT3_RIGHT4 4:3</source>
        <translation>双画面 左3右4 4:3</translation>
    </message>
    <message>
        <source>DUAL_UP1_DOWN2</source>
        <translation>双画面 上1下2</translation>
    </message>
    <message>
        <source>DUAL_UP1_DOWN2 4:3</source>
        <translation>双画面 上1下2 4:3</translation>
    </message>
    <message>
        <source>DUAL_UP3_DOWN4</source>
        <translation>双画面 上3下4</translation>
    </message>
    <message>
        <source>DUAL_UP3_DOWN4 4:3</source>
        <translation>双画面 上3下4 4:3</translation>
    </message>
    <message>
        <source>Display Mode</source>
        <translation>显示模式</translation>
    </message>
    <message>
        <source>EDID</source>
        <translation>EDID</translation>
    </message>
    <message>
        <source>EDID Read &amp; Write</source>
        <translation>EDID 读写</translation>
    </message>
    <message>
        <source>EDID only enable write to USER1-USER5</source>
        <translation>EDID 只能写入 USER1-USER5</translation>
    </message>
    <message>
        <source>Extern Audio</source>
        <translation>外部音频</translation>
    </message>
    <message>
        <source>FOUR_EQUALIZE</source>
        <translation>四画面 均分</translation>
    </message>
    <message>
        <source>FOUR_H_SUB1234</source>
        <translation>四画面 横排1234</translation>
    </message>
    <message>
        <source>FOUR_MAIN1_SUB234</source>
        <translation>四画面 主1副234</translation>
    </message>
    <message>
        <source>FOUR_MAIN2_SUB134</source>
        <translation>四画面 主2副134</translation>
    </message>
    <message>
        <source>FOUR_MAIN3_SUB124</source>
        <translation>四画面 主3副124</translation>
    </message>
    <message>
        <source>FOUR_MAIN4_SUB123</source>
        <translation>四画面 主4副123</translation>
    </message>
    <message>
        <source>Full</source>
        <translation>全屏</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>绿色</translation>
    </message>
    <message>
        <source>HDMI</source>
        <translation>HDMI</translation>
    </message>
    <message>
        <source>Inport</source>
        <translation>输入端口</translation>
    </message>
    <message>
        <source>Input Port</source>
        <translation>输入端口</translation>
    </message>
    <message>
        <source>Load</source>
        <translation>加载</translation>
    </message>
    <message>
        <source>Load successful</source>
        <translation>加载成功</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Middle1</source>
        <translation>中间1</translation>
    </message>
    <message>
        <source>Middle2</source>
        <translation>中间2</translation>
    </message>
    <message>
        <source>Mirror</source>
        <translation>镜像</translation>
    </message>
    <message>
        <source>Mirror only for Splice mode</source>
        <translation>镜像仅用于拼接模式</translation>
    </message>
    <message>
        <source>Mode Select</source>
        <translation>模式选择</translation>
    </message>
    <message>
        <source>None</source>
        <translation>无</translation>
    </message>
    <message>
        <source>Not Select Port number</source>
        <translation>未选择端口号</translation>
    </message>
    <message>
        <source>Only for out1 of Splitter mode</source>
        <translation>仅用于分屏模式的输出1</translation>
    </message>
    <message>
        <source>Open</source>
        <translation>打开</translation>
    </message>
    <message>
        <source>OutPort Setting</source>
        <translation>输出端口设置</translation>
    </message>
    <message>
        <source>Outport</source>
        <translation>输出端口</translation>
    </message>
    <message>
        <source>Output Setting</source>
        <translation>输出设置</translation>
    </message>
    <message>
        <source>PE Mode</source>
        <translation>PE 模式</translation>
    </message>
    <message>
        <source>PIP_12</source>
        <translation>画中画 1-2</translation>
    </message>
    <message>
        <source>PIP_21</source>
        <translation>画中画 2-1</translation>
    </message>
    <message>
        <source>PIP_34</source>
        <translation>画中画 3-4</translation>
    </message>
    <message>
        <source>PIP_43</source>
        <translation>画中画 4-3</translation>
    </message>
    <message>
        <source>Position</source>
        <translation>位置</translation>
    </message>
    <message>
        <source>RX EQ</source>
        <translation>RX 均衡</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Read EDID</source>
        <translation>读取 EDID</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>红色</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Rotate</source>
        <translation>旋转</translation>
    </message>
    <message>
        <source>Rotate only for out1 of Splitter mode single window</source>
        <translation>旋转仅用于分屏模式单画面的输出1</translation>
    </message>
    <message>
        <source>SEAMLESS_MATRIX</source>
        <translation>无缝矩阵</translation>
    </message>
    <message>
        <source>SIGNLE_1</source>
        <translation>单画面 1</translation>
    </message>
    <message>
        <source>SIGNLE_2</source>
        <translation>单画面 2</translation>
    </message>
    <message>
        <source>SIGNLE_3</source>
        <translation>单画面 3</translation>
    </message>
    <message>
        <source>SIGNLE_4</source>
        <translation>单画面 4</translation>
    </message>
    <message>
        <source>SPLICER</source>
        <translation>拼接器</translation>
    </message>
    <message>
        <source>SPLITTER</source>
        <translation>分屏器</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>保存</translation>
    </message>
    <message>
        <source>Save EDID</source>
        <translation>保存 EDID</translation>
    </message>
    <message>
        <source>Save successful</source>
        <translation>保存成功</translation>
    </message>
    <message>
        <source>Scrolling</source>
        <translation>滚动</translation>
    </message>
    <message>
        <source>Set EDID</source>
        <translation>设置 EDID</translation>
    </message>
    <message>
        <source>Splice mode</source>
        <translation>拼接模式</translation>
    </message>
    <message>
        <source>Splitter mode</source>
        <translation>分屏模式</translation>
    </message>
    <message>
        <source>Splitter only for output port 1</source>
        <translation>分屏仅用于输出端口1</translation>
    </message>
    <message>
        <source>Static</source>
        <translation>静止</translation>
    </message>
    <message>
        <source>Subtitle Setting</source>
        <translation>字幕设置</translation>
    </message>
    <message>
        <source>THREE_EQUALIZE</source>
        <translation>三画面 均分</translation>
    </message>
    <message>
        <source>TX Swing</source>
        <translation>TX 摆幅</translation>
    </message>
    <message>
        <source>Top</source>
        <translation>顶部</translation>
    </message>
    <message>
        <source>White</source>
        <translation>白色</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写入</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>黄色</translation>
    </message>
    <message>
        <source>input1</source>
        <translation>输入1</translation>
    </message>
    <message>
        <source>input2</source>
        <translation>输入2</translation>
    </message>
    <message>
        <source>input3</source>
        <translation>输入3</translation>
    </message>
    <message>
        <source>input4</source>
        <translation>输入4</translation>
    </message>
    <message>
        <source>middle</source>
        <translation>中速</translation>
    </message>
    <message>
        <source>quick</source>
        <translation>快速</translation>
    </message>
    <message>
        <source>slow</source>
        <translation>慢速</translation>
    </message>
</context>
<context>
    <name>DragAndSelect</name>
    <message>
        <source>Columns</source>
        <translation>列数</translation>
    </message>
    <message>
        <source>Drag the output port to videwowall grid and select it then click set button</source>
        <translation>将输出端口拖到拼接网格中并选中，然后点击设置按钮</translation>
    </message>
    <message>
        <source>Input Channel</source>
        <translation>输入通道</translation>
    </message>
    <message>
        <source>Output Channel</source>
        <translation>输出通道</translation>
    </message>
    <message>
        <source>Rows</source>
        <translation>行数</translation>
    </message>
    <message>
        <source>Set VideWall</source>
        <translation>设置拼接</translation>
    </message>
    <message>
        <source>Signle Display</source>
        <translation>单屏显示</translation>
    </message>
</context>
<context>
    <name>CustomSetting</name>
    <message>
        <source>1024*768</source>
        <translation>1024*768</translation>
    </message>
    <message>
        <source>1080P</source>
        <translation>1080P</translation>
    </message>
    <message>
        <source>1280*1024</source>
        <translation>1280*1024</translation>
    </message>
    <message>
        <source>1280*800</source>
        <translation>1280*800</translation>
    </message>
    <message>
        <source>1366*768</source>
        <translation>1366*768</translation>
    </message>
    <message>
        <source>1600*1200</source>
        <translation>1600*1200</translation>
    </message>
    <message>
        <source>1600*900</source>
        <translation>1600*900</translation>
    </message>
    <message>
        <source>1920*1200</source>
        <translation>1920*1200</translation>
    </message>
    <message>
        <source>3840*2160@30Hz</source>
        <translation>3840*2160@30Hz</translation>
    </message>
    <message>
        <source>480P</source>
        <translation>480P</translation>
    </message>
    <message>
        <source>720P</source>
        <translation>720P</translation>
    </message>
    <message>
        <source>Audio</source>
        <translation>音频</translation>
    </message>
    <message>
        <source>Brightness</source>
        <translation>亮度</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>取消</translation>
    </message>
    <message>
        <source>Channel</source>
        <translation>通道</translation>
    </message>
    <message>
        <source>Color Blue</source>
        <translation>蓝色增益</translation>
    </message>
    <message>
        <source>Color Green</source>
        <translation>绿色增益</translation>
    </message>
    <message>
        <source>Color Red</source>
        <translation>红色增益</translation>
    </message>
    <message>
        <source>Contrast</source>
        <translation>对比度</translation>
    </message>
    <message>
        <source>Custom Setting</source>
        <translation>客户定制设置</translation>
    </message>
    <message>
        <source>Extern Audio</source>
        <translation>外部音频</translation>
    </message>
    <message>
        <source>First line of LCD</source>
        <translation>LCD 第一行</translation>
    </message>
    <message>
        <source>HDMI</source>
        <translation>HDMI</translation>
    </message>
    <message>
        <source>HGap</source>
        <translation>水平间隙</translation>
    </message>
    <message>
        <source>Input</source>
        <translation>输入</translation>
    </message>
    <message>
        <source>Message</source>
        <translation>提示</translation>
    </message>
    <message>
        <source>Ok</source>
        <translation>确定</translation>
    </message>
    <message>
        <source>Output</source>
        <translation>输出</translation>
    </message>
    <message>
        <source>Password</source>
        <translation>密码</translation>
    </message>
    <message>
        <source>Password error, please try again</source>
        <translation>密码错误，请重试</translation>
    </message>
    <message>
        <source>Please input password</source>
        <translation>请输入密码</translation>
    </message>
    <message>
        <source>Read</source>
        <translation>读取</translation>
    </message>
    <message>
        <source>Reset</source>
        <translation>复位</translation>
    </message>
    <message>
        <source>Resolution</source>
        <translation>分辨率</translation>
    </message>
    <message>
        <source>Second line of LCD</source>
        <translation>LCD 第二行</translation>
    </message>
    <message>
        <source>Sharpness</source>
        <translation>锐度</translation>
    </message>
    <message>
        <source>VGap</source>
        <translation>垂直间隙</translation>
    </message>
    <message>
        <source>Version</source>
        <translation>版本</translation>
    </message>
    <message>
        <source>Write</source>
        <translation>写入</translation>
    </message>
</context>
</TS>
