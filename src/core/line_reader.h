// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

#include <optional>

// Splits the bytes of a text file into lines ending in CR LF, LF or a lone CR,
// the way the game's files are read.
class LineReader
{
public:
    explicit LineReader(QByteArrayView bytes) : m_bytes(bytes) {}

    bool AtEnd() const { return m_pos >= m_bytes.size(); }
    // 1-based number of the line Next returned last.
    int LineNumber() const { return m_line; }
    // Offset of the first byte Next has not returned yet.
    qsizetype Position() const { return m_pos; }

    // The next line without its line end; empty past the end of the bytes.
    std::optional<QByteArrayView> Next()
    {
        if (AtEnd())
            return std::nullopt;
        const qsizetype start = m_pos;
        qsizetype end = start;
        while (end < m_bytes.size() && m_bytes[end] != '\n' && m_bytes[end] != '\r')
            ++end;
        m_pos = end;
        if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\r')
            ++m_pos;
        if (m_pos < m_bytes.size() && m_bytes[m_pos] == '\n')
            ++m_pos;
        ++m_line;
        return m_bytes.sliced(start, end - start);
    }

private:
    QByteArrayView m_bytes;
    qsizetype m_pos = 0;
    int m_line = 0;
};
