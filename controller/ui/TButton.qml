import QtQuick 2.15

// Push button of every page. `enable` false: drawn lighter and emits no
// clicked(), though it still receives the mouse.
Item {
    id: root

    property string text: "button"
    property color backgroundColor: "#338DE3"
    property color color: "white"
    property bool enable: true
    property int radius: 5
    property int fontSize: 12
    property bool hovered: false
    property bool pressed: false

    signal clicked()

    width: 100
    height: 40

    Rectangle {
        objectName: "face"
        anchors.fill: parent
        radius: root.radius
        color: !root.enable ? Qt.lighter(root.backgroundColor, 1.2)
             : root.pressed ? Qt.darker(root.backgroundColor, 1.2)
             : root.hovered ? Qt.lighter(root.backgroundColor, 1.2)
             : root.backgroundColor
    }
    Text {
        objectName: "caption"
        anchors.centerIn: parent
        text: root.text
        font.pointSize: root.fontSize
        color: root.enable ? root.color : Qt.lighter(root.color, 1.2)
    }
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton
        hoverEnabled: true
        onEntered: root.hovered = true
        onExited: root.hovered = false
        // Taking focus ends an edit in progress before the click acts.
        onPressed: {
            root.forceActiveFocus()
            root.pressed = true
        }
        onReleased: root.pressed = false
        onCanceled: root.pressed = false
        onClicked: {
            if (root.enable)
                root.clicked()
        }
    }
}
