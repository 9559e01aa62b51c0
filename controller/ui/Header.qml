import QtQuick 2.15
import Tarvex.Protocol 1.0

// Program title and the tab bar. Which tabs exist depends on the connected
// model; tabs only react while a switcher is connected.
Rectangle {
    id: root

    property string title: qsTr("Tarvex")
    property int currentIndex: 0
    property color menuColor: "#338DE3"
    property color menuFontColor: "white"
    property color activeMenuColor: "#074D8B"
    property color activeMenuFontColor: "white"
    property color activeBorderColor: "#15F7CF"
    property font menuFont: Qt.font({ weight: Font.Black, italic: false, pointSize: 14 })
    property var titleGroup: []

    // Texts are looked up when the list is built, so a rebuild follows the language.
    function sevenTabSet() {
        return [
            { title: qsTr("Setting"), index: 0 },
            { title: qsTr("Switch"), index: 1 },
            { title: qsTr("Naming"), index: 2 },
            { title: qsTr("Scene"), index: 3 },
            { title: qsTr("Advance"), index: 4 },
            { title: qsTr("Videowall"), index: 5 },
            { title: qsTr("Custom"), index: 6 }
        ]
    }
    function sixTabSet() {
        return sevenTabSet().filter(function (tab) { return tab.index !== 5 })
    }
    function rebuild() {
        titleGroup = Catalogue.hasSevenTabs(appContext.mode) ? sevenTabSet() : sixTabSet()
    }

    color: "#338DE3"

    Text {
        id: titleText
        objectName: "headerTitle"
        x: 10
        width: root.width / 4
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        font: root.menuFont
    }

    Row {
        id: tabBar
        objectName: "tabBar"
        anchors.left: titleText.right
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.topMargin: 10
        anchors.bottom: parent.bottom

        Repeater {
            model: root.titleGroup
            delegate: Rectangle {
                readonly property bool active: modelData.index === root.currentIndex
                objectName: "tab_" + modelData.index
                width: tabBar.width / root.titleGroup.length
                height: tabBar.height
                color: active ? root.activeMenuColor : root.menuColor

                Text {
                    objectName: "tabText_" + modelData.index
                    anchors.centerIn: parent
                    text: modelData.title
                    color: parent.active ? root.activeMenuFontColor : root.menuFontColor
                    font: root.menuFont
                }
                Rectangle {
                    objectName: "tabStrip_" + modelData.index
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 5
                    color: parent.active ? root.activeBorderColor : root.menuColor
                }
                MouseArea {
                    anchors.fill: parent
                    onClicked: {
                        if (appContext.isConnected)
                            root.currentIndex = modelData.index
                    }
                }
            }
        }
    }

    Connections {
        target: appContext
        function onIsConnectedChanged() {
            if (!appContext.isConnected)
                root.currentIndex = 0
        }
        function onModeChanged() { root.rebuild() }
        function onLanguageChanged() { root.rebuild() }
    }

    Component.onCompleted: titleGroup = sevenTabSet()
}
