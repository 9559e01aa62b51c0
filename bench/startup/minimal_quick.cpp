// The smallest Qt Quick program that loads the QML modules the station loads
// and shows a window of the same size: the baseline of the start-up benchmark.
#include <QGuiApplication>
#include <QQmlApplicationEngine>
#include <QQuickWindow>

#include <cstdio>

int main(int argc, char *argv[])
{
    QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling, true);
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine engine;
    QObject::connect(&engine, &QQmlApplicationEngine::objectCreated, &app, [&app](QObject *obj, const QUrl &) {
        if (auto *window = qobject_cast<QQuickWindow *>(obj))
            QObject::connect(window, &QQuickWindow::frameSwapped, &app, [] {
                std::fprintf(stdout, "first-frame\n");
                std::fflush(stdout);
                QCoreApplication::exit(0);
            }, Qt::QueuedConnection);
    });
    engine.loadData(R"(
import QtQuick 2.15
import QtQuick.Window 2.15
import QtQuick.Layouts 1.15
import QtQuick.Controls 2.15
Window {
    width: 1024; height: 768; visible: true; color: "#074D8B"
    ColumnLayout { anchors.fill: parent; ComboBox { model: ["a", "b"] } TextField { } Switch { } }
}
)");
    return app.exec();
}
