import QtQuick 2.15

// Connection state, link, address, model and program version.
Item {
    id: root

    Row {
        x: 10
        height: root.height

        Text {
            height: root.height
            verticalAlignment: Text.AlignVCenter
            color: mainWin.fontColor
            font.pointSize: 10
            elide: Text.ElideRight
            objectName: "footerState"
            width: 100
            text: appContext.isConnected ? qsTr("Connected") : qsTr("Disconnected")
        }
        Text {
            height: root.height
            verticalAlignment: Text.AlignVCenter
            color: mainWin.fontColor
            font.pointSize: 10
            elide: Text.ElideRight
            objectName: "footerLink"
            width: 100
            text: appContext.connectType === 0 ? qsTr("Serialport") : qsTr("Network")
        }
        Text {
            height: root.height
            verticalAlignment: Text.AlignVCenter
            color: mainWin.fontColor
            font.pointSize: 10
            elide: Text.ElideRight
            objectName: "footerSerial"
            width: 100
            visible: appContext.connectType === 0
            text: appContext.currentSerialport + "(" + appContext.currentSerialportBaudrate + ")"
        }
        Text {
            height: root.height
            verticalAlignment: Text.AlignVCenter
            color: mainWin.fontColor
            font.pointSize: 10
            elide: Text.ElideRight
            objectName: "footerAddress"
            width: 150
            visible: appContext.connectType === 1
            text: appContext.currentIP
        }
        Text {
            height: root.height
            verticalAlignment: Text.AlignVCenter
            color: mainWin.fontColor
            font.pointSize: 10
            elide: Text.ElideRight
            objectName: "footerModel"
            width: 100
            visible: appContext.isConnected
            text: appContext.mode
        }
        Text {
            height: root.height
            verticalAlignment: Text.AlignVCenter
            color: mainWin.fontColor
            font.pointSize: 10
            elide: Text.ElideRight
            objectName: "footerVersion"
            width: 100
            text: Qt.application.version
        }
    }
}
