import QtQuick 2.15
import QtQuick.Window 2.15
import "qrc:/"

// The Setting page in a window that never calls init().
Window {
    id: mainWin
    property color fontColor: "white"
    property int rowHeight: 25
    property color editorColor: "#E0E0E0"
    width: 1024
    height: 768
    visible: true
    Setting {
        objectName: "component_setting"
        anchors.fill: parent
        isActive: true
    }
}
