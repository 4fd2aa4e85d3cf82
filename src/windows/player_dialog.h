// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "stage_dialog.h"

#include <QString>
#include <QStringList>

class PictureButton;
class PlatformServices;
class QLineEdit;
class StageLabel;

// The player-name dialog: the player types a name or picks a remembered one,
// chooses the question base, and confirms. Shown at start and from the main
// menu, over the main window. It keeps the settings file: read at every show,
// written on every confirmation.
class PlayerDialog : public StageDialog
{
    Q_OBJECT

public:
    // folder is the game's working folder (QA/ and the settings file); empty
    // means the current directory.
    explicit PlayerDialog(PlatformServices &platform, const QString &folder = QString(), QWidget *parent = nullptr);

    QString baseFileName() const { return m_baseFileName; }

Q_SIGNALS:
    // The player confirmed: the name to play under (never empty), the base's
    // file in QA/ and the line that sums the base up.
    void playerChosen(const QString &name, const QString &baseFileName, const QString &baseSummary);
    // The player asks for the guide (F1).
    void helpRequested();

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    bool IsFormKey(const QKeyEvent *event) const override;
    void FormShow() override;

private:
    QString pathOf(const QString &relative) const;
    void readBaseHeader();
    void showName(int step);
    void showBase(int step);
    void confirm();

    QString m_folder;
    QLineEdit *m_nameEntry = nullptr;
    StageLabel *m_baseTitle = nullptr;
    PictureButton *m_nameUp = nullptr;
    PictureButton *m_nameDown = nullptr;
    PictureButton *m_baseUp = nullptr;
    PictureButton *m_baseDown = nullptr;
    PictureButton *m_ok = nullptr;

    QString m_baseFileName = QStringLiteral("Base.QA");
    qint64 m_baseQuestions = 0;
    QStringList m_baseFileList;
    int m_baseIndex = 0;
    QStringList m_nameList;
    int m_nameIndex = 0;
    // Names and base that could not be stored: the game goes on with them.
    bool m_unsaved = false;
    // The player is told once that the settings cannot be saved, and once
    // that a damaged file was copied aside.
    bool m_toldNotSaved = false;
    bool m_toldDamaged = false;
};
