// SPDX-License-Identifier: GPL-3.0-or-later
// The yardstick for the whole-process figures: a bare Qt Widgets window, built
// like the game, showing one label full screen. It stays until it is killed.
#include <QApplication>
#include <QLabel>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QLabel label(QStringLiteral("Квизарион"));
    label.setAlignment(Qt::AlignCenter);
    label.setWindowTitle(QStringLiteral("bare window"));
    label.showFullScreen();
    return app.exec();
}
