// SPDX-License-Identifier: GPL-3.0-or-later
#include "settings_file.h"

#include "line_reader.h"
#include "safe_file.h"
#include "text_codec.h"

#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace SettingsFile {

namespace {

const QString BaseKey = u"[Base]="_s;
const QString NamesKey = u"[Names]="_s;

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

ReadResult Refused(QString reason)
{
    ReadResult result;
    result.Ok = false;
    result.Reason = std::move(reason);
    return result;
}

} // namespace

ReadResult Parse(QByteArrayView bytes, const QString &currentBase)
{
    ReadResult result;
    result.Values.BaseFileName = currentBase;
    LineReader lines(bytes);
    // Lines missing at the end of the file read as empty.
    const auto next = [&lines] { return TextCodec::FromCp1251(lines.Next().value_or(QByteArrayView())); };
    for (int keyLine = 1; keyLine <= 2; ++keyLine) {
        const QString line = next();
        const qsizetype equals = line.indexOf(u'=');
        if (equals < 0)
            return Refused(u"key line %1 has no \"=\""_s.arg(keyLine));
        const QString key = line.left(equals + 1);
        const QString value = line.mid(equals + 1);
        if (key == BaseKey) {
            if (value.size() > MaxBaseNameBytes)
                return Refused(u"the base name is %1 bytes long; a file name has at most %2"_s.arg(value.size())
                                   .arg(MaxBaseNameBytes));
            if (!IsBareFileName(value))
                return Refused(u"the base \"%1\" is not a file name inside QA/"_s.arg(value));
            result.Values.BaseFileName = value;
        } else if (key == NamesKey) {
            const std::optional<qint64> count = ParseCount(value);
            if (!count)
                return Refused(u"the name count \"%1\" is not a number"_s.arg(value));
            if (*count > MaxNames)
                return Refused(u"the name count %1 is out of range"_s.arg(*count));
            result.Values.Names.clear();
            // Lines missing at the end of the file read as empty names; a
            // negative count reads none.
            for (qint64 k = 0; k < *count; ++k)
                result.Values.Names.append(next().left(MaxRememberedNameLength));
        }
    }
    return result;
}

ReadResult Read(const QString &path, const QString &currentBase)
{
    const SafeFile::ReadResult read = SafeFile::ReadRegularFile(path, MaxFileBytes);
    if (!read)
        return Refused(read.Describe(path, MaxFileBytes));
    return Parse(read.Bytes, currentBase);
}

LoadResult Load(const QString &path, const QString &currentBase)
{
    LoadResult result;
    ReadResult read = Read(path, currentBase);
    if (read) {
        result.Values = std::move(read.Values);
        return result;
    }
    result.UsedDefault = true;
    result.Reason = read.Reason;
    result.Values = Settings{};
    result.DefaultWritten = Write(path, result.Values).Ok;
    return result;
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

WriteResult Write(const QString &path, const Settings &settings)
{
    const std::optional<QByteArray> bytes = Serialize(settings);
    if (!bytes)
        return {false, u"в имени вопросника или игрока есть знак, который нельзя сохранить"_s};
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {false, u"файл не записывается (%1)"_s.arg(file.errorString())};
    if (file.write(*bytes) != bytes->size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        return {false, u"файл не записывается (%1)"_s.arg(reason)};
    }
    if (!file.commit())
        return {false, u"файл не записывается (%1)"_s.arg(file.errorString())};
    return {};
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

QString PlayerNameFromEntry(const QString &entry)
{
    if (entry.isEmpty())
        return u"Анонимный игрок"_s;
    return entry.left(MaxNameLength);
}

} // namespace SettingsFile
