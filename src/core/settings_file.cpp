// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_file.h"

#include "file_lock.h"
#include "game_record.h"
#include "line_reader.h"
#include "safe_file.h"
#include "text_codec.h"

#include <QSet>

#include <cerrno>
#include <climits>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace SettingsFile {

namespace {

const QString BaseKey = u"[Base]="_s;
const QString NamesKey = u"[Names]="_s;
// A damaged file larger than this is left as it is, never replaced.
constexpr qint64 MaxCopiedBytes = 64 * 1024 * 1024;

// A decimal count: an optional sign and digits, nothing else. Values beyond
// the range of qint64 are refused as well.
std::optional<qint64> ParseCount(const QString &text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+'))
        negative = text[i++] == u'-';
    if (i == text.size())
        return std::nullopt;
    qint64 value = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return std::nullopt;
        if (value > (std::numeric_limits<qint64>::max() - (c - u'0')) / 10)
            return std::nullopt;
        value = value * 10 + (c - u'0');
    }
    return negative ? -value : value;
}

// Keeps the first failure of a damaged file; what follows it is still read.
void Note(FileResult &first, FileFailure failure, QString reason, int line)
{
    if (first)
        first = FileResult::Failed(failure, std::move(reason), line);
}

// A copy of a settings file that could not be read, beside it, made before the
// file is ever replaced: the bytes of a regular file, the link itself for a
// link. Fails when no copy could be made; succeeds with nothing to do when the
// path holds no file or something a write never replaces.
FileResult KeepCopy(const QString &path, bool &kept)
{
    kept = false;
    const QString copy = path + BadSuffix;
    const QByteArray name = QFile::encodeName(path);
    struct stat st {};
    if (::lstat(name.constData(), &st) != 0 || !(S_ISREG(st.st_mode) || S_ISLNK(st.st_mode)))
        return {};
    if (S_ISREG(st.st_mode)) {
        QByteArray bytes;
        if (FileResult read = SafeFile::ReadRegularFile(path, MaxCopiedBytes, bytes); !read)
            return read;
        FileResult written = SafeFile::WriteWhole(copy, bytes);
        kept = bool(written);
        return written;
    }
    QByteArray target(PATH_MAX, '\0');
    const ssize_t length = ::readlink(name.constData(), target.data(), target.size());
    const auto failed = [&copy](int error) {
        const QString why = QString::fromLocal8Bit(std::strerror(error));
        return FileResult::SystemFailed(FileFailure::Write, u"cannot keep a copy in %1: %2"_s.arg(copy, why), why,
                                        error);
    };
    if (length < 0)
        return failed(errno);
    target.truncate(length);
    // The link is made under a temporary name and renamed over the copy, so
    // that an older copy is replaced whole.
    const QByteArray temp = QFile::encodeName(copy + u".new"_s);
    ::unlink(temp.constData());
    if (::symlink(target.constData(), temp.constData()) != 0)
        return failed(errno);
    if (::rename(temp.constData(), QFile::encodeName(copy).constData()) != 0) {
        const int error = errno;
        ::unlink(temp.constData());
        return failed(error);
    }
    kept = true;
    return {};
}

bool IsMissing(const FileResult &read)
{
    return read.Failure == FileFailure::Open && read.SystemError == ENOENT;
}

} // namespace

FileResult Parse(QByteArrayView bytes, Settings &settings, const QString &currentBase)
{
    settings = Settings{currentBase, {}};
    FileResult first;
    LineReader lines(bytes);
    // Lines missing at the end of the file read as empty.
    const auto next = [&lines] { return TextCodec::FromCp1251(lines.Next().value_or(QByteArrayView())); };
    for (int keyLine = 1; keyLine <= 2; ++keyLine) {
        const int lineNumber = lines.LineNumber() + 1;
        const QString line = next();
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0) {
            Note(first, FileFailure::Malformed, u"key line %1 has no \"=\""_s.arg(keyLine), lineNumber);
            continue;
        }
        const QString key = line.left(equals + 1);
        const QString value = line.mid(equals + 1);
        if (key == BaseKey) {
            if (value.size() > MaxBaseNameBytes)
                Note(first, FileFailure::TooLarge,
                     u"the base name is %1 bytes long; a file name has at most %2"_s.arg(value.size())
                         .arg(MaxBaseNameBytes),
                     lineNumber);
            else if (!IsBareFileName(value))
                Note(first, FileFailure::Malformed, u"the base \"%1\" is not a file name inside QA/"_s.arg(value),
                     lineNumber);
            else
                settings.BaseFileName = value;
        } else if (key == NamesKey) {
            const std::optional<qint64> count = ParseCount(value);
            settings.Names.clear();
            if (!count || *count > MaxNames) {
                if (!count)
                    Note(first, FileFailure::BadNumber, u"the name count \"%1\" is not a number"_s.arg(value),
                         lineNumber);
                else
                    Note(first, FileFailure::TooLarge, u"the name count %1 is out of range"_s.arg(*count),
                         lineNumber);
                // The names are what the player would miss: every line left is
                // taken as one, up to the limit, the empty ones skipped.
                while (settings.Names.size() < MaxNames) {
                    const std::optional<QByteArrayView> rest = lines.Next();
                    if (!rest)
                        break;
                    if (!rest->isEmpty())
                        settings.Names.append(TextCodec::FromCp1251(*rest).left(MaxRememberedNameLength));
                }
                break;
            }
            // Lines missing at the end of the file read as empty names; a
            // negative count reads none.
            for (qint64 k = 0; k < *count; ++k)
                settings.Names.append(next().left(MaxRememberedNameLength));
        }
    }
    return first;
}

FileResult Read(const QString &path, Settings &settings, const QString &currentBase)
{
    QByteArray bytes;
    if (FileResult read = SafeFile::ReadRegularFile(path, MaxFileBytes, bytes); !read) {
        settings = Settings{};
        return read;
    }
    return Parse(bytes, settings, currentBase);
}

FileResult Load(const QString &path, Settings &settings, const QString &currentBase, bool *copyKept)
{
    bool kept = false;
    if (copyKept)
        *copyKept = false;
    FileResult read = Read(path, settings, currentBase);
    if (read)
        return read;
    FileResult written;
    if (IsMissing(read)) {
        written = Write(path, settings);
    } else if (FileResult copied = KeepCopy(path, kept); !copied) {
        // Without a copy the damaged file is never replaced.
        read.Reason += u" (it is left as it is: "_s + copied.Reason + u')';
        return read;
    } else {
        if (copyKept)
            *copyKept = kept;
        written = Write(path, settings);
    }
    if (!written)
        read.Reason += u" (and what was read could not be written: "_s + written.Reason + u')';
    return read;
}

FileResult Store(const QString &path, const Settings &memory, const QString &entry, Settings &stored)
{
    stored = Settings{memory.BaseFileName, NamesAfterEntry(memory.Names, entry)};
    // Another copy of the game may have remembered names since this one read
    // the file: they are read again under the lock and kept.
    FileLock lock(path);
    if (FileResult taken = lock.Lock(LockTimeoutMs); !taken) {
        if (taken.Failure != FileFailure::Locked && taken.SystemError == 0)
            taken.SystemError = SafeFile::FolderWriteError(path);
        return taken;
    }
    Settings onDisk;
    const FileResult read = Read(path, onDisk, memory.BaseFileName);
    if (bool kept = false; !read && !IsMissing(read)) {
        if (FileResult copied = KeepCopy(path, kept); !copied)
            return copied;
    }
    stored.Names = NamesAfterEntry(MergedNames(memory.Names, onDisk.Names), entry);
    return Write(path, stored);
}

std::optional<QByteArray> Serialize(const Settings &settings)
{
    if (!IsBareFileName(settings.BaseFileName))
        return std::nullopt;
    QStringList lines;
    lines.reserve(settings.Names.size() + 2);
    lines << BaseKey + settings.BaseFileName << NamesKey + QString::number(settings.Names.size());
    lines << settings.Names;
    QByteArray bytes;
    for (const QString &line : std::as_const(lines)) {
        if (line.contains(u'\r') || line.contains(u'\n'))
            return std::nullopt;
        const std::optional<QByteArray> encoded = TextCodec::ToCp1251(line);
        if (!encoded)
            return std::nullopt;
        bytes += *encoded;
        bytes += "\r\n";
    }
    return bytes;
}

FileResult Write(const QString &path, const Settings &settings)
{
    const std::optional<QByteArray> bytes = Serialize(settings);
    if (!bytes)
        return FileResult::Failed(FileFailure::Unstorable,
                                  u"%1 not written: the base or a player name cannot be stored in it"_s.arg(path));
    return SafeFile::WriteWhole(path, *bytes);
}

bool IsBareFileName(const QString &name)
{
    return !name.isEmpty() && name != u"." && name != u".." && !name.contains(u'/') && !name.contains(u'\\') &&
           !name.contains(QChar(u'\0'));
}

bool IsStorableNameCharacter(QChar c)
{
    const std::optional<QByteArray> byte = TextCodec::ToCp1251(QString(c));
    if (!byte)
        return false;
    const auto b = static_cast<unsigned char>(byte->at(0));
    // Control characters, DEL and the one code Windows-1251 leaves undefined.
    return b >= 0x20 && b != 0x7F && b != 0x98;
}

bool IsStorableName(const QString &name)
{
    return std::all_of(name.cbegin(), name.cend(), IsStorableNameCharacter);
}

bool IsNewName(const QStringList &names, const QString &entry)
{
    return !entry.isEmpty() && !names.contains(entry, Qt::CaseSensitive);
}

QStringList NamesAfterEntry(const QStringList &names, const QString &entry)
{
    if (!IsNewName(names, entry))
        return names;
    QStringList stored;
    stored.reserve(std::min<qsizetype>(names.size() + 1, MaxNames));
    stored.append(entry);
    for (const QString &name : names) {
        if (stored.size() >= MaxNames)
            break;
        stored.append(name);
    }
    return stored;
}

QStringList MergedNames(const QStringList &first, const QStringList &second)
{
    QStringList names = first.mid(0, MaxNames);
    QSet<QString> known(names.cbegin(), names.cend());
    for (const QString &name : second) {
        if (names.size() >= MaxNames)
            break;
        if (!known.contains(name)) {
            known.insert(name);
            names.append(name);
        }
    }
    return names;
}

QString PlayerNameFromEntry(const QString &entry)
{
    if (entry.isEmpty())
        return u"Анонимный игрок"_s;
    return entry.left(MaxNameLength);
}

} // namespace SettingsFile
