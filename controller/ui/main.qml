import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Layouts 1.15

// The main window: tab header, the page stack, status footer.
Window {
    id: mainWin
    objectName: "mainWin"

    // Look constants every page reads.
    property color fontColor: "white"
    property int rowHeight: 25
    property color editorColor: "#E0E0E0"

    width: 1024
    height: 768
    visible: true
    title: qsTr("Tarvex")
    color: "#074D8B"

    // The background fills the whole window (also in grabs of its content).
    Rectangle {
        anchors.fill: parent
        color: mainWin.color
    }

    Header {
        id: header
        objectName: "header"
        anchors.top: parent.top
        width: parent.width
        height: 80
    }

    StackLayout {
        id: pageStack
        objectName: "pageStack"
        anchors.top: header.bottom
        anchors.bottom: footer.top
        width: parent.width
        currentIndex: header.currentIndex

        Setting {
            id: component_setting
            objectName: "component_setting"
            isActive: header.currentIndex === 0
        }
        TSwitch {
            id: component_switch
            objectName: "component_switch"
            isActive: header.currentIndex === 1
        }
        ChannelName {
            id: component_channel_name
            objectName: "component_channel_name"
            isActive: header.currentIndex === 2
        }
        Sence {
            id: component_sence
            objectName: "component_sence"
            isActive: header.currentIndex === 3
        }
        Advance {
            id: component_advance
            objectName: "component_advance"
            isActive: header.currentIndex === 4
        }
        DragAndSelect {
            id: component_videowall
            objectName: "component_videowall"
            isActive: header.currentIndex === 5
        }
        CustomSetting {
            id: component_custom
            objectName: "component_custom"
            isActive: header.currentIndex === 6
        }
    }

    Footer {
        id: footer
        objectName: "footer"
        anchors.bottom: parent.bottom
        width: parent.width
        height: 40
    }

    Component.onCompleted: appContext.init()
}
