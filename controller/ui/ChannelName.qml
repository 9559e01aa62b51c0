import QtQuick 2.15

// Stands in the page stack at its index until the page is built.
Item {
    property bool isActive: false
}
