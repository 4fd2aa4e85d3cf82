// SPDX-License-Identifier: GPL-3.0-or-later
// A base file: the loader never crashes or grows without bound, and whatever it
// reads is written back and read again as the same base.
#include "fuzz_support.h"
#include "question_base.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    QuestionBase base;
    if (!ParseQuestionBase(bytes, base))
        return 0;
    QByteArray written;
    FUZZ_CHECK(SerializeQuestionBase(base.TitleLine, base.LeaderLine, base, written));
    QuestionBase again;
    FUZZ_CHECK(ParseQuestionBase(written, again));
    FUZZ_CHECK(again.TitleLine == base.TitleLine && again.LeaderLine == base.LeaderLine);
    FUZZ_CHECK(again.AuthorCount == base.AuthorCount && again.TopicCount == base.TopicCount);
    FUZZ_CHECK(again.LevelQuestionCount == base.LevelQuestionCount);
    for (int level = 1; level <= LevelCount; ++level)
        FUZZ_CHECK(again.LevelPools[level] == base.LevelPools[level]);
    QByteArray twice;
    FUZZ_CHECK(SerializeQuestionBase(again.TitleLine, again.LeaderLine, again, twice) && twice == written);
    return 0;
}
