import QtQuick 2.15

// Channel tile: a name, and a numbered badge coloured by the output's state.
// The owning page decides what a click means and feeds isActive back.
Item {
    id: root

    property string channelId: "0"
    property string channelName: "channel"
    property bool isActive: false
    property bool isMakeEnable: true
    property color colorActive: "#15F7CF"
    property color colorDefault: "#C0C2BF"
    property color colorFont: "black"
    property color colorMark: "#074D8B"
    property color colorMarkDisable: "red"
    property color colorMarkFont: "white"
    property color color: "white"

    signal clicked()

    width: 200
    height: 100

    Rectangle {
        objectName: "face"
        anchors.fill: parent
        radius: 5
        color: root.isActive ? root.colorActive : root.colorDefault
    }
    Text {
        objectName: "name"
        anchors.centerIn: parent
        height: 15
        text: root.channelName
        color: root.colorFont
    }
    Rectangle {
        objectName: "badge"
        width: 30
        height: 20
        radius: 5
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.topMargin: 2
        anchors.rightMargin: 2
        color: root.isMakeEnable ? root.colorMark : root.colorMarkDisable
        Text {
            anchors.centerIn: parent
            text: root.channelId
            color: root.colorMarkFont
        }
    }
    MouseArea {
        anchors.fill: parent
        onClicked: {
            root.forceActiveFocus()
            root.clicked()
        }
    }
}
