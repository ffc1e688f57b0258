#pragma once

class QCoreApplication;

// Qt's own dialogs (file dialogs, "replace the existing file?" and the like)
// speak German like the rest of the program, whatever language the system
// is set to. Installs Qt's German translation into the application; false
// when it is not installed on this machine (the dialogs then stay English).
bool QtDeutschLaden(QCoreApplication& App);
