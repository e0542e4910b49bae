// Start-up without a display: the check that replaces Qt's abort with a plain message, alone
// and through the program itself.
#include <QProcess>
#include <QTest>

#include "Startup.h"

class StartupTest : public QObject {
    Q_OBJECT

private slots:
    void displayCheck_data()
    {
        QTest::addColumn<QString>("platform");
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("wayland");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<bool>("usable");
        // Empty strings stand for unset variables.
        QTest::newRow("nothing set") << "" << "" << "" << "" << false;
        QTest::newRow("X11 display") << "" << ":0" << "" << "" << true;
        QTest::newRow("Wayland display") << "" << "" << "wayland-0" << "" << true;
        QTest::newRow("offscreen") << "offscreen" << "" << "" << "" << true;
        QTest::newRow("xcb without X11") << "xcb" << "" << "wayland-0" << "" << false;
        QTest::newRow("xcb with X11") << "xcb" << ":1" << "" << "" << true;
        QTest::newRow("wayland without server") << "wayland" << ":0" << "" << "" << false;
        // Expected usable: wayland has no server in this row, but xcb has DISPLAY ":0".
        QTest::newRow("platform list, one usable") << "wayland;xcb" << ":0" << "" << "" << true;
        // The argument value is checked in place of the platform variable: "offscreen" needs no
        // server, so the unusable "xcb" setting does not count.
        QTest::newRow("argument overrides") << "xcb" << "" << "" << "offscreen" << true;
        QTest::newRow("argument needs a server") << "offscreen" << "" << "" << "xcb" << false;
        QTest::newRow("options after the name") << "xcb:nograb" << ":0" << "" << "" << true;
    }

    void displayCheck()
    {
        QFETCH(QString, platform);
        QFETCH(QString, display);
        QFETCH(QString, wayland);
        QFETCH(QString, argument);
        QFETCH(bool, usable);
        // An empty cell becomes a null QByteArray, which the call below passes as nullptr, so a
        // row's empty string stands for an unset variable rather than an empty one.
        const auto arg = [](const QString& s) { return s.isEmpty() ? QByteArray() : s.toUtf8(); };
        const QByteArray p = arg(platform), d = arg(display), w = arg(wayland), a = arg(argument);
        const std::string problem = DisplayProblem(p.isNull() ? nullptr : p.constData(), d.isNull() ? nullptr : d.constData(),
                                                   w.isNull() ? nullptr : w.constData(), a.isNull() ? nullptr : a.constData());
        QCOMPARE(problem.empty(), usable);
        // Searching backwards from position 0 can match only at position 0, so this checks that
        // the message starts with the prefix.
        if (!usable) QVERIFY(problem.rfind("Gemora needs a graphical display: ", 0) == 0);
    }

    void programWithoutDisplayExplainsAndFails()
    {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With these three removed, the child starts as in the "nothing set" row.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            environment.remove(QString::fromLatin1(name));
        program.setProcessEnvironment(environment);
        program.start(QStringLiteral(GEMORA_EXECUTABLE), {});
        // False if the program has not ended within 30 seconds.
        QVERIFY(program.waitForFinished(30000));
        // A normal exit with a non-zero code means the program returned on its own instead of
        // crashing or aborting.
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QVERIFY(program.exitCode() != 0);
        const QString said = QString::fromUtf8(program.readAllStandardError());
        QVERIFY2(said.startsWith(QStringLiteral("Gemora needs a graphical display: ")), qPrintable(said));
    }
};

// No application object is created here, so the test runner itself needs no display.
QTEST_APPLESS_MAIN(StartupTest)

#include "StartupTest.moc"
