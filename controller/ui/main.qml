import QtQuick 2.15
import QtQuick.Window 2.15

Window {
    id: mainWin
    width: 1024
    height: 768
    visible: true
    title: qsTr("Tarvex")
    color: "#074D8B"
    Component.onCompleted: appContext.init()
}
