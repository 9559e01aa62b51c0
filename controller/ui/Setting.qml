import QtQuick 2.15
import QtQuick.Controls 2.15

// Connection choices, connect/disconnect, language, and, while connected,
// the switcher's network settings, beeper and factory reset.
Item {
    id: page

    property bool isActive: false
    property int connectType: 0
    property bool languagechanged: false
    property color fontColor: "white"
    property int fontSize: 12
    property int labelWidth: 150
    property int rowHeight: mainWin.rowHeight

    // Selector changes made while the page builds itself are not choices.
    property bool completed: false

    readonly property var baudRates: [9600, 19200, 115200]
    readonly property string ipPattern:
        "^((25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])\\.){3}(25[0-5]|2[0-4][0-9]|1[0-9][0-9]|[1-9]?[0-9])$"

    function selectStoredPort() {
        portBox.currentIndex = portBox.model ? portBox.model.indexOf(appContext.currentSerialport) : -1
    }
    function selectStoredBaudrate() {
        baudBox.currentIndex = baudRates.indexOf(appContext.currentSerialportBaudrate)
    }
    function selectStoredConnectType() {
        connectTypeBox.currentIndex = appContext.connectType === 0 ? 0 : 1
        page.connectType = appContext.connectType
    }

    // Listing the ports takes a while on some machines: the page shows first.
    onIsActiveChanged: {
        if (isActive)
            scanSoon.restart()
    }
    Timer {
        id: scanSoon
        interval: 1
        onTriggered: appContext.scanSerialPorts()
    }

    Rectangle {
        id: frame
        width: 800
        height: 600
        anchors.centerIn: parent
        color: "transparent"
        border.color: "grey"
        border.width: 1
        radius: 5

        Row {
            anchors.fill: parent
            anchors.margins: 10
            spacing: 10

            // ---- Left column: connection and language ----
            Column {
                width: (parent.width - parent.spacing) / 2
                spacing: 10

                Rectangle {
                    color: "transparent"
                    border.color: "lightgrey"
                    border.width: 1
                    radius: 5
                    width: parent.width
                    height: 200

                    Column {
                        x: 10
                        y: 5
                        spacing: 5

                        Text {
                            height: page.rowHeight
                            verticalAlignment: Text.AlignVCenter
                            color: page.fontColor
                            font.pointSize: page.fontSize
                            text: qsTr("Connect Setting")
                        }
                        Row {
                            Text {
                                height: page.rowHeight
                                verticalAlignment: Text.AlignVCenter
                                color: page.fontColor
                                font.pointSize: page.fontSize
                                width: page.labelWidth
                                horizontalAlignment: Text.AlignRight
                                rightPadding: 10
                                text: qsTr("Connection Type")
                            }
                            ComboBox {
                                id: connectTypeBox
                                objectName: "connectTypeBox"
                                width: 200
                                height: page.rowHeight
                                model: [qsTr("COM"), qsTr("Network")]
                                onCurrentIndexChanged: {
                                    if (!appContext.inited || !page.completed)
                                        return
                                    if (appContext.languagePending) {
                                        currentIndex = appContext.connectType === 0 ? 0 : 1
                                        return
                                    }
                                    if (page.languagechanged) {
                                        currentIndex = page.connectType === 0 ? 0 : 1
                                        page.languagechanged = false
                                        return
                                    }
                                    page.connectType = currentIndex
                                    appContext.connectType = currentIndex
                                }
                            }
                        }
                        Row {
                            visible: page.connectType === 0
                            Text {
                                height: page.rowHeight
                                verticalAlignment: Text.AlignVCenter
                                color: page.fontColor
                                font.pointSize: page.fontSize
                                width: page.labelWidth
                                horizontalAlignment: Text.AlignRight
                                rightPadding: 10
                                text: qsTr("Serial Port")
                            }
                            ComboBox {
                                id: portBox
                                objectName: "portBox"
                                width: 200
                                height: page.rowHeight
                                model: appContext.serialPorts
                                onModelChanged: page.selectStoredPort()
                                onActivated: {
                                    if (appContext.inited && !appContext.languagePending)
                                        appContext.currentSerialport = currentText
                                }
                            }
                        }
                        Row {
                            visible: page.connectType === 0
                            Text {
                                height: page.rowHeight
                                verticalAlignment: Text.AlignVCenter
                                color: page.fontColor
                                font.pointSize: page.fontSize
                                width: page.labelWidth
                                horizontalAlignment: Text.AlignRight
                                rightPadding: 10
                                text: qsTr("Baudrate")
                            }
                            ComboBox {
                                id: baudBox
                                objectName: "baudBox"
                                width: 200
                                height: page.rowHeight
                                model: [qsTr("9600"), qsTr("19200"), qsTr("115200")]
                                onModelChanged: page.selectStoredBaudrate()
                                onActivated: {
                                    if (appContext.inited && !appContext.languagePending)
                                        appContext.currentSerialportBaudrate = page.baudRates[index]
                                }
                            }
                        }
                        // Built only while the network is chosen.
                        Loader {
                            active: page.connectType === 1
                            visible: active
                            sourceComponent: Row {
                                Text {
                                    height: page.rowHeight
                                    verticalAlignment: Text.AlignVCenter
                                    color: page.fontColor
                                    font.pointSize: page.fontSize
                                    width: page.labelWidth
                                    horizontalAlignment: Text.AlignRight
                                    rightPadding: 10
                                    text: qsTr("IP Address")
                                }
                                TextField {
                                    id: addressField
                                    objectName: "addressField"
                                    height: page.rowHeight
                                    padding: 2
                                    selectByMouse: true
                                    maximumLength: 20
                                    background: Rectangle {
                                        color: mainWin.editorColor
                                        border.color: "grey"
                                        border.width: 1
                                        radius: 2
                                    }
                                    width: 200
                                    validator: RegularExpressionValidator { regularExpression: new RegExp(page.ipPattern) }
                                    // Partial addresses are stored as they are typed.
                                    onTextEdited: appContext.currentIP = text
                                }

                                Connections {
                                    target: appContext
                                    function onCurrentIPChanged() {
                                        if (addressField.text !== appContext.currentIP)
                                            addressField.text = appContext.currentIP
                                    }
                                }
                                Component.onCompleted: addressField.text = appContext.currentIP
                            }
                        }
                    }

                    Row {
                        anchors.right: parent.right
                        anchors.bottom: parent.bottom
                        anchors.margins: 5
                        spacing: 5
                        TButton {
                            objectName: "scanButton"
                            visible: page.connectType === 0
                            text: qsTr("Scan")
                            onClicked: appContext.scanSerialPorts()
                        }
                        TButton {
                            objectName: "connectButton"
                            visible: !appContext.isConnectPending
                            text: appContext.isConnected ? qsTr("Disconnect") : qsTr("Connect")
                            onClicked: {
                                if (appContext.isConnected)
                                    appContext.disconnectTerminal()
                                else
                                    appContext.connectTerminal()
                            }
                        }
                    }
                }

                Row {
                    width: parent.width
                    height: page.rowHeight
                    Text {
                        width: 100
                        height: page.rowHeight
                        verticalAlignment: Text.AlignVCenter
                        horizontalAlignment: Text.AlignRight
                        rightPadding: 10
                        color: page.fontColor
                        text: qsTr("Language")
                    }
                    ComboBox {
                        id: languageBox
                        objectName: "languageBox"
                        width: parent.width - 100
                        height: page.rowHeight
                        model: ["English", "中文"]
                        currentIndex: -1
                        onActivated: {
                            if (appContext.inited && !appContext.languagePending) {
                                page.languagechanged = true
                                appContext.changeLangeuageZhCN(index === 1)
                            }
                        }
                    }
                }
            }

            // ---- Right column: the switcher's own settings, while connected ----
            // Built when a switcher is connected, so the page shows sooner at start.
            Loader {
                width: (parent.width - parent.spacing) / 2
                active: appContext.isConnected
                visible: active
                sourceComponent: Component {
                    Column {
                        width: parent.width
                        spacing: 10

                        // Values from the device move the fields and the switch; nothing is sent.
                        Connections {
                            target: appContext
                            function onBeepChanged() { beepSwitch.checked = appContext.beep }
                            function onIpChanged() { if (ipField.text !== appContext.ip) ipField.text = appContext.ip }
                            function onIpMaskChanged() {
                                if (maskField.text !== appContext.ipMask)
                                    maskField.text = appContext.ipMask
                            }
                            function onIpGatewayChanged() {
                                if (gatewayField.text !== appContext.ipGateway)
                                    gatewayField.text = appContext.ipGateway
                            }
                        }

                        Rectangle {
                            objectName: "networkBox"
                            color: "transparent"
                            border.color: "lightgrey"
                            border.width: 1
                            radius: 5
                            width: parent.width
                            height: 150

                            Column {
                                x: 10
                                y: 5
                                spacing: 5
                                Text {
                                    height: page.rowHeight
                                    verticalAlignment: Text.AlignVCenter
                                    color: page.fontColor
                                    font.pointSize: page.fontSize
                                    text: qsTr("Network Setting")
                                }
                                Row {
                                    spacing: 5
                                    Text {
                                        height: page.rowHeight
                                        verticalAlignment: Text.AlignVCenter
                                        color: page.fontColor
                                        font.pointSize: page.fontSize
                                        width: 100
                                        text: qsTr("IP Address")
                                    }
                                    TextField {
                                        id: ipField
                                        objectName: "ipField"
                                        height: page.rowHeight
                                        padding: 2
                                        selectByMouse: true
                                        maximumLength: 20
                                        background: Rectangle {
                                            color: mainWin.editorColor
                                            border.color: "grey"
                                            border.width: 1
                                            radius: 2
                                        }
                                        width: 150
                                        text: appContext.ip
                                        validator: RegularExpressionValidator { regularExpression: new RegExp(page.ipPattern) }
                                        onTextEdited: appContext.ip = text
                                    }
                                    TButton {
                                        objectName: "readButton"
                                        width: 60
                                        height: page.rowHeight
                                        text: qsTr("Read")
                                        onClicked: {
                                            appContext.sendCmd_GetIP()
                                            appContext.sendCmd_GetIPMask()
                                            appContext.sendCmd_GetIPGateway()
                                        }
                                    }
                                }
                                Row {
                                    spacing: 5
                                    Text {
                                        height: page.rowHeight
                                        verticalAlignment: Text.AlignVCenter
                                        color: page.fontColor
                                        font.pointSize: page.fontSize
                                        width: 100
                                        text: qsTr("Netmask")
                                    }
                                    TextField {
                                        id: maskField
                                        objectName: "maskField"
                                        height: page.rowHeight
                                        padding: 2
                                        selectByMouse: true
                                        maximumLength: 20
                                        background: Rectangle {
                                            color: mainWin.editorColor
                                            border.color: "grey"
                                            border.width: 1
                                            radius: 2
                                        }
                                        width: 150
                                        text: appContext.ipMask
                                        validator: RegularExpressionValidator { regularExpression: /^[0-9.,]*$/ }
                                        onTextEdited: appContext.ipMask = text
                                    }
                                    TButton {
                                        objectName: "saveButton"
                                        width: 60
                                        height: page.rowHeight
                                        text: qsTr("Save")
                                        onClicked: {
                                            appContext.sendCmd_SetIP(appContext.ip)
                                            appContext.sendCmd_SetIPMask(appContext.ipMask)
                                            appContext.sendCmd_SetIPGateway(appContext.ipGateway)
                                        }
                                    }
                                }
                                Row {
                                    spacing: 5
                                    Text {
                                        height: page.rowHeight
                                        verticalAlignment: Text.AlignVCenter
                                        color: page.fontColor
                                        font.pointSize: page.fontSize
                                        width: 100
                                        text: qsTr("Gateway")
                                    }
                                    TextField {
                                        id: gatewayField
                                        objectName: "gatewayField"
                                        height: page.rowHeight
                                        padding: 2
                                        selectByMouse: true
                                        maximumLength: 20
                                        background: Rectangle {
                                            color: mainWin.editorColor
                                            border.color: "grey"
                                            border.width: 1
                                            radius: 2
                                        }
                                        width: 150
                                        text: appContext.ipGateway
                                        validator: RegularExpressionValidator { regularExpression: /^[0-9.,]*$/ }
                                        onTextEdited: appContext.ipGateway = text
                                    }
                                }
                            }
                        }

                        Rectangle {
                            objectName: "otherBox"
                            color: "transparent"
                            border.color: "lightgrey"
                            border.width: 1
                            radius: 5
                            width: parent.width
                            height: 150

                            Column {
                                x: 10
                                y: 5
                                width: parent.width - 20
                                spacing: 5
                                Text {
                                    height: page.rowHeight
                                    verticalAlignment: Text.AlignVCenter
                                    color: page.fontColor
                                    font.pointSize: page.fontSize
                                    text: qsTr("Other Setting")
                                }
                                Row {
                                    height: page.rowHeight
                                    Switch {
                                        id: beepSwitch
                                        objectName: "beepSwitch"
                                        width: 200
                                        height: page.rowHeight
                                        checked: appContext.beep
                                        text: qsTr("Beep")
                                        contentItem: Text {
                                            leftPadding: 20 + beepSwitch.indicator.width
                                            verticalAlignment: Text.AlignVCenter
                                            text: beepSwitch.text
                                            color: page.fontColor
                                        }
                                        // Only the operator's toggle sends; a report just moves the switch.
                                        onToggled: appContext.sendCmd_SetBeepEn(checked)
                                    }
                                    Text {
                                        objectName: "beepState"
                                        height: page.rowHeight
                                        verticalAlignment: Text.AlignVCenter
                                        color: page.fontColor
                                        text: appContext.beep ? qsTr("ON") : qsTr("OFF")
                                    }
                                }
                                TButton {
                                    objectName: "factoryResetButton"
                                    width: parent.width - 100
                                    height: page.rowHeight
                                    text: qsTr("Factory Reset")
                                    onClicked: page.openResetDialog()
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    // The reset dialog is built the first time it is asked for.
    Loader {
        id: resetDialogLoader
        active: false
        anchors.centerIn: parent
        sourceComponent: Component {
            Dialog {
                id: resetDialog
                objectName: "resetDialog"
                width: 300
                height: 200
                parent: page
                anchors.centerIn: parent
                modal: true
                title: qsTr("Reset?")
                closePolicy: Popup.NoAutoClose

                Text {
                    objectName: "resetText"
                    anchors.fill: parent
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    wrapMode: Text.WordWrap
                    font.family: "Microsoft Yahei"
                    text: qsTr("Comfirm to reset to factory mode? \r\nTerminal will reboot, please wait and re-connect.")
                }
                footer: Item {
                    height: 45
                    Row {
                        anchors.centerIn: parent
                        spacing: 10
                        TButton {
                            objectName: "resetYes"
                            text: qsTr("YES")
                            onClicked: {
                                appContext.sendCmd_ResetFactory()
                                resetTimer.start()
                            }
                        }
                        TButton {
                            objectName: "resetNo"
                            text: qsTr("NO")
                            onClicked: resetDialog.close()
                        }
                    }
                }
                Timer {
                    id: resetTimer
                    interval: 500
                    onTriggered: {
                        appContext.disconnectTerminal()
                        resetDialog.close()
                    }
                }
            }
        }
        onLoaded: item.open()
    }
    function openResetDialog() {
        if (resetDialogLoader.active)
            resetDialogLoader.item.open()
        else
            resetDialogLoader.active = true
    }

    Connections {
        target: appContext
        function onConnectTypeChanged() { page.selectStoredConnectType() }
        function onSerialPortsChanged() { page.selectStoredPort() }
        function onCurrentSerialportChanged() { page.selectStoredPort() }
        function onCurrentSerialportBaudrateChanged() { page.selectStoredBaudrate() }
        // The flag only covers the switch itself; the next choice is the operator's.
        function onLanguageChanged() { Qt.callLater(function () { page.languagechanged = false }) }
    }

    Component.onCompleted: {
        selectStoredConnectType()
        selectStoredPort()
        selectStoredBaudrate()
        completed = true
    }
}
