// SPDX-License-Identifier: GPL-3.0-or-later
// The head of a base as the player-name dialog reads it: never a crash, and the
// title is never longer than a label is given.
#include "base_header.h"
#include "fuzz_support.h"
#include "line_reader.h"
#include "shown_text.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = FuzzBytes(data, size);
    LineReader reader(bytes);
    QList<QByteArray> lines;
    while (lines.size() < 5) {
        const auto line = reader.Next();
        if (!line)
            break;
        lines.append(line->toByteArray());
    }
    const BaseHeaderResult header = ParseBaseHeader(lines);
    if (header) {
        FUZZ_CHECK(header.Header.Title.size() <= ShownText::NameLength);
        for (int level = 1; level <= LevelCount; ++level)
            FUZZ_CHECK(header.Header.LevelQuestionCount[level] >= 0);
    }
    return 0;
}
