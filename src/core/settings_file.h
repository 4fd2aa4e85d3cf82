// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "file_result.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <optional>

// The settings file "Kvizarion.ini": the chosen question base and the player
// names remembered so far, newest first. Windows-1251 text, CR LF lines:
//   [Base]=<file name of the base inside QA/>
//   [Names]=<N>
//   N lines, one name each
namespace SettingsFile {

inline const QString FileName = QStringLiteral("Kvizarion.ini");
inline const QString DefaultBase = QStringLiteral("Base.QA");
// Names the player types are cut to this many characters when played.
inline constexpr int MaxNameLength = 20;
// A larger count is damage, not a list of players: such a file is unreadable.
// Storing keeps the list within it, so the game never writes a file it
// would refuse.
inline constexpr qint64 MaxNames = 100000;
// A base file name is at most this many bytes (the file system's limit too);
// a longer one is damage: such a file is unreadable.
inline constexpr qsizetype MaxBaseNameBytes = 255;
// Remembered names are shown whole, but no name is longer than this: a longer
// line is cut when read.
inline constexpr qsizetype MaxRememberedNameLength = 255;
// A larger file is no settings file (MaxNames names of the longest length fit).
inline constexpr qint64 MaxFileBytes = (MaxNames + 2) * (MaxRememberedNameLength + 2);

struct Settings
{
    QString BaseFileName = DefaultBase;
    QStringList Names;

    bool operator==(const Settings &) const = default;
};

// Reads the two key lines and the names into settings. currentBase is kept
// when no "[Base]=" line is present. A damaged file fails, but what of it can
// be read is still in settings: a key line without "=", a count that is not a
// number or above MaxNames (the lines after it are then taken as the names, up
// to MaxNames; a negative count means no names), a base that is not a bare
// file name or is longer than MaxBaseNameBytes (currentBase is kept). A file
// that is missing, not a regular file or larger than MaxFileBytes fails with
// the default settings.
FileResult Read(const QString &path, Settings &settings, const QString &currentBase = DefaultBase);
FileResult Parse(QByteArrayView bytes, Settings &settings, const QString &currentBase = DefaultBase);

// The copy of a damaged settings file, kept beside it before it is replaced.
inline const QString BadSuffix = QStringLiteral(".bad");
// Waiting for another copy of the game that is storing its names.
inline constexpr int LockTimeoutMs = 2000;

// Reads the file. A missing file is written with the default ("[Base]=Base.QA",
// "[Names]=0"). A damaged file is first copied beside it (path + BadSuffix,
// *copyKept tells whether a copy was made), then replaced by what of it could
// be read; when no copy can be made it is left as it is. The failure says why
// the file was not read (and why it could not be written, when it could not).
FileResult Load(const QString &path, Settings &settings, const QString &currentBase = DefaultBase,
                bool *copyKept = nullptr);

// The file's bytes, or nothing when a name or the base name holds a line
// break or a character Windows-1251 cannot store.
std::optional<QByteArray> Serialize(const Settings &settings);
// Rewrites the file whole; a failure leaves the previous file as it was. A
// settings that Serialize refuses fails as Unstorable, a file that cannot be
// written as Write, ReadOnly or NotRegular.
FileResult Write(const QString &path, const Settings &settings);

// Stores the settings after a confirmation with the given entry text: under
// the file's lock, the file is read again so that names another copy of the
// game remembered meanwhile are kept (after this copy's), and a damaged file
// is copied beside it first. stored is what the game goes on with, whether or
// not it could be written (Locked when another copy holds the lock too long).
FileResult Store(const QString &path, const Settings &memory, const QString &entry, Settings &stored);

// A base is named by a file name inside QA/: no folder part, not "." or "..".
bool IsBareFileName(const QString &name);

// Characters a player may type into a name: printable Windows-1251, so that a
// name can be stored in the settings file and in a base's leader table.
bool IsStorableNameCharacter(QChar c);
bool IsStorableName(const QString &name);

// Whether the entry text is a name not yet remembered (exact comparison).
bool IsNewName(const QStringList &names, const QString &entry);
// The names to store after a confirmation with the given entry text: a new
// name goes first, the others keep their order.
QStringList NamesAfterEntry(const QStringList &names, const QString &entry);

// The names of first, then those of second not among them, within MaxNames.
QStringList MergedNames(const QStringList &first, const QStringList &second);

// The player's name for a game: the entry cut to MaxNameLength characters, or
// "Анонимный игрок" when the entry is empty.
QString PlayerNameFromEntry(const QString &entry);

} // namespace SettingsFile
