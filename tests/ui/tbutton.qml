import QtQuick 2.15
import QtQuick.Window 2.15
import "qrc:/"

Window {
    id: win
    width: 300
    height: 200
    visible: true
    property int clicks: 0
    TButton {
        objectName: "disabledButton"
        x: 10
        y: 10
        enable: false
        onClicked: win.clicks++
    }
    TButton {
        objectName: "enabledButton"
        x: 10
        y: 100
        onClicked: win.clicks++
    }
}
