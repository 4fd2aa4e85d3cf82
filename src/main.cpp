#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kvizarion"));
    QWidget stage;
    stage.setFixedSize(800, 600);
    stage.setWindowTitle(QString());
    stage.setStyleSheet(QStringLiteral("background-color: rgb(16, 8, 41);"));
    stage.show();
    return app.exec();
}
