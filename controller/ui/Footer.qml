import QtQuick 2.15

// Connection state, link, address, model and program version.
Item {
    id: root

    Row {
        x: 10
        height: root.height

        FooterText {
            objectName: "footerState"
            width: 100
            text: appContext.isConnected ? qsTr("Connected") : qsTr("Disconnected")
        }
        FooterText {
            objectName: "footerLink"
            width: 100
            text: appContext.connectType === 0 ? qsTr("Serialport") : qsTr("Network")
        }
        FooterText {
            objectName: "footerSerial"
            width: 100
            visible: appContext.connectType === 0
            text: appContext.currentSerialport + "(" + appContext.currentSerialportBaudrate + ")"
        }
        FooterText {
            objectName: "footerAddress"
            width: 150
            visible: appContext.connectType === 1
            text: appContext.currentIP
        }
        FooterText {
            objectName: "footerModel"
            width: 100
            visible: appContext.isConnected
            text: appContext.mode
        }
        FooterText {
            objectName: "footerVersion"
            width: 100
            text: Qt.application.version
        }
    }

    component FooterText: Text {
        height: root.height
        verticalAlignment: Text.AlignVCenter
        color: mainWin.fontColor
        font.pointSize: 10
        elide: Text.ElideRight
    }
}
