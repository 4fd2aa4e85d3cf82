// SPDX-License-Identifier: GPL-3.0-or-later
// Line 2 of a base, the leader table: any bytes read as a table, and a table
// written and read again is the same table.
#include "fuzz_support.h"
#include "leader_table.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const LeaderTable first = ParseLeaderLine(FuzzBytes(data, size)).Table;
    const QByteArray line = LeaderLine(first);
    FUZZ_CHECK(!line.contains('\r') && !line.contains('\n'));
    const LeaderLineParse second = ParseLeaderLine(line);
    FUZZ_CHECK(second.Problems.isEmpty());
    const LeaderTable third = ParseLeaderLine(LeaderLine(second.Table)).Table;
    FUZZ_CHECK(third.Entries == second.Table.Entries && third.GamesPlayed == second.Table.GamesPlayed);
    FUZZ_CHECK(second.Table.GamesPlayed == first.GamesPlayed);
    return 0;
}
