#pragma once

#include <QUrl>

class QGuiApplication;

// The station's start-up after the application object exists: publishes the
// controller as `appContext`, loads the main window document, starts the
// updater and runs the event loop. A document that fails to load ends the
// loop with -1.
namespace Startup {
int run(QGuiApplication &app, const QUrl &mainDocument);
}
