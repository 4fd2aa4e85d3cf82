// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "Form.h"

#include <QString>
#include <QStringList>

class PlatformServices;
class QLineEdit;
class TFormMain;
class TImage;
class TLabel;

// The player-name dialog: the player types a name or picks a remembered one,
// chooses the question base, and confirms. Shown at start and from the main
// menu; it disables the main window while it is up. It keeps the settings
// file: read at every show, written on every confirmation.
class TFormNewNameGamer : public TForm
{
    Q_OBJECT

public:
    // folder is the game's working folder (QA/ and the settings file); empty
    // means the current directory.
    TFormNewNameGamer(TFormMain &main, PlatformServices &platform, const QString &folder = QString(),
                      QWidget *parent = nullptr);

    TImage *ImageForm = nullptr;
    TLabel *LabelDialog = nullptr;
    QLineEdit *EditNewNameGamer = nullptr;
    TImage *ImageNextN1 = nullptr;
    TLabel *LabelNextN1 = nullptr;
    TImage *ImageNextN2 = nullptr;
    TLabel *LabelNextN2 = nullptr;
    TLabel *Label2 = nullptr;
    TLabel *LabelNBase = nullptr;
    TImage *ImageBckB = nullptr;
    TLabel *LabelBckB = nullptr;
    TImage *ImageNxtB = nullptr;
    TLabel *LabelNxtB = nullptr;
    TImage *ImageBtnOk = nullptr;
    TLabel *LabelBtnOk = nullptr;

    void LabelNextN1MouseDown();
    void LabelNextN1MouseUp();
    void LabelNextN2MouseDown();
    void LabelNextN2MouseUp();
    void LabelBckBMouseDown();
    void LabelBckBMouseUp();
    void LabelNxtBMouseDown();
    void LabelNxtBMouseUp();
    void LabelBtnOkMouseDown();
    void LabelBtnOkMouseUp();

    // The dialog's browsing state, kept for the whole run.
    const QStringList &BaseFileList() const { return m_baseFileList; }
    int BaseIndex() const { return m_baseIndex; }
    const QStringList &NameList() const { return m_nameList; }
    int NameIndex() const { return m_nameIndex; }

protected:
    bool FormKeyDown(QKeyEvent *event) override;
    void FormShow() override;
    void FormHide() override;
    void FormClose() override;

private:
    QString PathOf(const QString &relative) const;
    void ReadBaseHeader();
    void ShowNameAt(int index);
    void EditNewNameGamerTextEdited(const QString &text);

    TFormMain &m_main;
    PlatformServices &m_platform;
    QString m_folder;
    QStringList m_baseFileList;
    int m_baseIndex = 0;
    QStringList m_nameList;
    int m_nameIndex = 0;
};
