// The main window as the X server shows it under the window manager that GEMORA_TEST_WM names
// ("none" for none): its frame, its client area and the screen's available area, in the
// server's pixels, and a description of them for a failure's message.
#pragma once

#include <QRect>
#include <QScreen>
#include <QString>
#include <QTest>

#include "CGemoraDlg.h"
#include "ServerWindows.h"

inline QString WindowManager() { return qEnvironmentVariable("GEMORA_TEST_WM", QStringLiteral("none")); }
inline bool HasWindowManager() { return WindowManager() != QLatin1String("none"); }

// With GEMORA_TEST_NO_FRAME_ESTIMATE=1 the window manager is taken for one that gives no frame
// before it frames a window: the test leaves _NET_REQUEST_FRAME_EXTENTS out of what the window
// manager says it supports, before the first window, and the program never asks.
inline bool WithoutFrameEstimate() { return qEnvironmentVariableIntValue("GEMORA_TEST_NO_FRAME_ESTIMATE") == 1; }

inline QRect FrameShown(unsigned long window)
{
    const ServerRect r = FrameRectOnServer(window);
    return {r.x, r.y, r.width, r.height};
}
inline QRect FrameShown(CGemoraDlg& w) { return FrameShown(w.winId()); }

inline QRect AvailableShown(const QScreen& screen)
{
    const QRect a = screen.availableGeometry();
    const qreal ratio = screen.devicePixelRatio();
    return {qRound(a.x() * ratio), qRound(a.y() * ratio), qRound(a.width() * ratio), qRound(a.height() * ratio)};
}
inline QRect AvailableShown(CGemoraDlg& w) { return AvailableShown(*w.screen()); }

inline QSize ClientShown(unsigned long window)
{
    const ServerSize size = WindowSizeOnServer(window);
    return {size.width, size.height};
}
inline QSize ClientShown(CGemoraDlg& w) { return ClientShown(w.winId()); }

// Whether the window lies whole on the screen's available area, frame and all.
inline bool OnScreen(CGemoraDlg& w) { return AvailableShown(w).contains(FrameShown(w)); }

inline QString Describe(const QRect& r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
inline QString Placement(CGemoraDlg& w) { return Describe(FrameShown(w)) + QStringLiteral(" on ") + Describe(AvailableShown(w)); }

// The window shows with its frame once the window manager has taken it.
inline bool Framed(CGemoraDlg& w)
{
    return !HasWindowManager() || QTest::qWaitFor([&] { return FrameShown(w).size() != ClientShown(w); }, 20000);
}
