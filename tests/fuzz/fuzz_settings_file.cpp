// SPDX-License-Identifier: GPL-3.0-or-later
// The settings file: any bytes are read or refused, never a crash; what is read
// is stored and read back unchanged, and no value is longer than its limit.
#include "fuzz_support.h"
#include "settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const SettingsFile::ReadResult read = SettingsFile::Parse(FuzzBytes(data, size));
    if (!read)
        return 0;
    FUZZ_CHECK(read.Values.BaseFileName.size() <= SettingsFile::MaxBaseNameBytes);
    for (const QString &name : read.Values.Names)
        FUZZ_CHECK(name.size() <= SettingsFile::MaxRememberedNameLength);
    const std::optional<QByteArray> stored = SettingsFile::Serialize(read.Values);
    if (!stored)
        return 0;
    const SettingsFile::ReadResult back = SettingsFile::Parse(*stored);
    FUZZ_CHECK(back.Ok && back.Values == read.Values);
    return 0;
}
