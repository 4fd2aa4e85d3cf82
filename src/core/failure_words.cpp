// SPDX-License-Identifier: GPL-3.0-or-later
#include "failure_words.h"

#include <cerrno>

using namespace Qt::StringLiterals;

namespace FailureWords {

QString Cause(const FileResult &result)
{
    switch (result.Failure) {
    case FileFailure::Locked:
        return u"файл занят другой запущенной копией игры"_s;
    case FileFailure::ReadOnly:
        return u"файл защищён от записи"_s;
    case FileFailure::NotRegular:
        return u"на месте файла находится не обычный файл"_s;
    case FileFailure::Unstorable:
        return u"в тексте есть знак, который нельзя сохранить"_s;
    default:
        break;
    }
    switch (result.SystemError) {
    case ENOSPC:
    case EDQUOT:
        return u"на диске не осталось места"_s;
    case EROFS:
        return u"диск доступен только для чтения"_s;
    case EACCES:
    case EPERM:
        return result.Failure == FileFailure::Write ? u"папка игры защищена от записи"_s
                                                     : u"нет права читать файл"_s;
    default:
        break;
    }
    if (result.Failure == FileFailure::Write)
        return result.SystemText.isEmpty() ? u"файл не записывается"_s
                                           : u"файл не записывается (%1)"_s.arg(result.SystemText);
    if (result.SystemText.isEmpty())
        return u"файл повреждён"_s;
    return u"файл не читается (%1)"_s.arg(result.SystemText);
}

} // namespace FailureWords
