// Program start: the working folder, the six windows in their order, the loop.
#include "Kvizarion_.h"
#include "Prompt_Man_.h"
#include "Prompt_telephone_.h"
#include "Top5_.h"
#include "platform_services.h"
#include "random_source.h"
#include "working_folder.h"

#include <QApplication>
#include <QMessageBox>

using namespace Qt::StringLiterals;

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(u"Kvizarion"_s);
    QApplication::setApplicationDisplayName(QString());

    QString error;
    if (!WorkingFolder::Prepare(WorkingFolder::DefaultPath(), u":/bases/Base.QA"_s, error)) {
        QMessageBox::critical(nullptr, QString(), error);
        return 1;
    }

    GameState state;
    RandomSource random;
    PlatformServices platform;

    TFormMain formMain(state, random, platform);
    TFormPromptTelephone formPromptTelephone(formMain, random, platform, &formMain);
    TFormPromptMan formPromptMan(formMain, random, platform, &formMain);
    TFormTop5 formTop5(formMain, formMain.Leaders(), platform, &formMain);
    formMain.SetWindows({nullptr, &formPromptTelephone, nullptr, &formPromptMan, &formTop5});

    formMain.Start();
    return app.exec();
}
