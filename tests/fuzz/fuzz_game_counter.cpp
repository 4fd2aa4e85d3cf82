// SPDX-License-Identifier: GPL-3.0-or-later
// The game counter's seven bytes: any bytes read as a count in range, and a
// count stored reads back the same.
#include "fuzz_support.h"
#include "game_counter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const qint32 count = GameCounter::Parse(FuzzBytes(data, size));
    FUZZ_CHECK(count >= 0);
    const QByteArray stored = GameCounter::Bytes(count);
    FUZZ_CHECK(stored.size() == GameCounter::FileSize);
    FUZZ_CHECK(GameCounter::Parse(stored) == std::min(count, GameCounter::Maximum));
    return 0;
}
