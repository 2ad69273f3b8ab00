/*
 * Keeps two records of the layer's opaque pixels: a word of 64 pixel bits for each tile, and one
 * bit per tile, set once that word is full. Queries cut the rectangle to the area, pass over full
 * tiles by the coarse bits and test the pixel words of the others. After painting, touched marks
 * tiles dirty and refresh reads them back from the layer's memory. A tile found full is not read
 * again before the next reset, so pixels must not lose opacity in between.
 */
#include "LayerCoverage.h"

#include <algorithm>

namespace {

constexpr int kShift = 3; // tiles of 8 x 8 pixels
constexpr int kTile = 1 << kShift;
constexpr std::uint64_t kAll = ~std::uint64_t(0);

// Premultiplied ARGB: a pixel is opaque when its top byte is 0xff.
constexpr std::uint32_t kOpaque = 0xff000000u;

// Bits first..last (0-63) of a word.
inline std::uint64_t bitsFrom(int first, int last)
{
    // Shifting a 64-bit word by 64 is undefined, so last = 63 takes the full mask. For first = 2
    // and last = 4 the result is 0b11111 without 0b11, that is 0b11100.
    const std::uint64_t upper = last >= 63 ? kAll : (std::uint64_t(1) << (last + 1)) - 1;
    return upper & ~((std::uint64_t(1) << first) - 1);
}

// The pixels of a tile in columns x0..x1 and rows y0..y1 (0-7 each).
inline std::uint64_t tileBits(int x0, int x1, int y0, int y1)
{
    // The difference sets bits x0 to x1 of one byte: x0 = 2, x1 = 4 gives 32 - 4 = 28. The
    // multiplication copies that byte into all eight rows; it is at most 255, so nothing carries
    // into the next row.
    const std::uint64_t columns = ((std::uint64_t(2) << x1) - (std::uint64_t(1) << x0)) * 0x0101010101010101ull;
    return columns & bitsFrom(8 * y0, 8 * y1 + 7);
}

} // namespace

void LayerCoverage::reset(QImage* layer, const QRect& area, const QPoint& offset)
{
    m_layer = layer;
    // This pointer is kept for later reads and writes, so the layer must keep the same buffer
    // until the next reset. Without a layer the area is empty: covered is then true, open is empty
    // and full holds.
    m_bits = layer ? layer->bits() : nullptr;
    m_stride = layer ? layer->bytesPerLine() : 0;
    m_area = layer ? area & layer->rect() : QRect();
    m_offset = offset;
    m_columns = m_area.isEmpty() ? 0 : (m_area.width() + kTile - 1) >> kShift;
    m_rows = m_area.isEmpty() ? 0 : (m_area.height() + kTile - 1) >> kShift;
    // Both records are stored column by column. With 70 tile rows a column takes 2 words of tile
    // bits and 70 pixel words.
    m_words = (m_rows + 63) / 64;
    m_opaque.assign(size_t(m_columns) * size_t(m_words), 0);
    m_dirty.assign(m_opaque.size(), 0);
    m_pixels.assign(size_t(m_columns) * size_t(m_rows), 0);
    m_columnDirty.assign(size_t(m_columns), 0);
    m_dirtyColumns.clear();
    m_openTiles = (long long)m_columns * m_rows;
    // The pixels of edge tiles outside the area count as opaque: nothing is
    // ever drawn there.
    for (int c = 0; c < m_columns; ++c)
        for (int t = 0; t < m_rows; ++t) {
            // An area 20 pixels wide has 3 tile columns, the last only 4 wide. Without the preset
            // bits such a tile could never reach kAll, and full would never become true.
            const int width = std::min(kTile, m_area.width() - (c << kShift));
            const int height = std::min(kTile, m_area.height() - (t << kShift));
            if (width < kTile || height < kTile)
                m_pixels[size_t(c) * size_t(m_rows) + size_t(t)] = ~tileBits(0, width - 1, 0, height - 1);
        }
}

inline bool LayerCoverage::clipped(const QRect& r, int& left, int& top, int& right, int& bottom) const
{
    // QRect's right and bottom are inclusive, so one remaining pixel has left == right. An empty
    // rectangle or area ends with left > right or top > bottom and gives false.
    left = std::max(r.left() + m_offset.x(), m_area.left());
    top = std::max(r.top() + m_offset.y(), m_area.top());
    right = std::min(r.right() + m_offset.x(), m_area.right());
    bottom = std::min(r.bottom() + m_offset.y(), m_area.bottom());
    return left <= right && top <= bottom;
}

std::uint64_t LayerCoverage::readTile(int column, int row) const
{
    const int tx = m_area.left() + (column << kShift);
    const int ty = m_area.top() + (row << kShift);
    const int width = std::min(kTile, m_area.right() + 1 - tx);
    const int height = std::min(kTile, m_area.bottom() + 1 - ty);
    std::uint64_t bits = ~tileBits(0, width - 1, 0, height - 1);
    for (int y = 0; y < height; ++y) {
        // Pixels are read as 32-bit words with alpha in the top byte, so a plain comparison with
        // kOpaque tests for alpha 0xff.
        const auto* line = reinterpret_cast<const std::uint32_t*>(m_bits + (ty + y) * m_stride) + tx;
        for (int x = 0; x < width; ++x)
            if (line[x] >= kOpaque)
                bits |= std::uint64_t(1) << (8 * y + x);
    }
    return bits;
}

bool LayerCoverage::covered(const QRect& r) const
{
    int left, top, right, bottom;
    // Nothing inside the area counts as covered, so the caller may leave the drawing out.
    if (!clipped(r, left, top, right, bottom))
        return true;
    const int x0 = left - m_area.left();
    const int x1 = right - m_area.left();
    const int y0 = top - m_area.top();
    const int y1 = bottom - m_area.top();
    const int t0 = y0 >> kShift;
    const int t1 = y1 >> kShift;
    // The tile rows may span words: rows 60 to 70 take bits 60-63 of word 0 and bits 0-6 of word
    // 1.
    const int w0 = t0 >> 6;
    const int w1 = t1 >> 6;
    // Mostly the rows' tiles are all opaque or the rectangle is within
    // one word of tile rows.
    const std::uint64_t firstWord = bitsFrom(t0 - w0 * 64, w0 == w1 ? t1 - w0 * 64 : 63);
    for (int c = x0 >> kShift; c <= x1 >> kShift; ++c) {
        const std::uint64_t* opaque = &m_opaque[size_t(c) * size_t(m_words)];
        std::uint64_t open = firstWord & ~opaque[w0];
        if (!open && w0 == w1)
            continue;
        const std::uint64_t* pixels = &m_pixels[size_t(c) * size_t(m_rows)];
        const int cx0 = std::max(x0 - (c << kShift), 0);
        const int cx1 = std::min(x1 - (c << kShift), kTile - 1);
        for (int w = w0; w <= w1; ++w) {
            if (w != w0)
                open = bitsFrom(0, w == w1 ? t1 - w * 64 : 63) & ~opaque[w];
            while (open) {
                // Visits the tiles not known to be full, lowest first; the next line clears the
                // bit just taken, which ends the loop.
                const int t = w * 64 + __builtin_ctzll(open);
                open &= open - 1;
                // Only the rectangle's part of the tile counts. Pixel rows 10 to 20 need rows 2-7
                // of tile 1 and rows 0-4 of tile 2.
                const std::uint64_t need = tileBits(cx0, cx1, std::max(y0 - (t << kShift), 0),
                                                    std::min(y1 - (t << kShift), kTile - 1));
                if ((pixels[t] & need) != need)
                    return false;
            }
        }
    }
    return true;
}

QRect LayerCoverage::open(const QRect& r) const
{
    int left, top, right, bottom;
    if (!clipped(r, left, top, right, bottom))
        return QRect();
    const int x0 = left - m_area.left();
    const int x1 = right - m_area.left();
    const int y0 = top - m_area.top();
    const int y1 = bottom - m_area.top();
    const int t0 = y0 >> kShift;
    const int t1 = y1 >> kShift;
    // The bounds of the open pixels found, in area pixels (none while fx0 > fx1).
    int fx0 = 1, fy0 = 1, fx1 = 0, fy1 = 0;
    for (int c = x0 >> kShift; c <= x1 >> kShift; ++c) {
        const std::uint64_t* opaque = &m_opaque[size_t(c) * size_t(m_words)];
        const std::uint64_t* pixels = &m_pixels[size_t(c) * size_t(m_rows)];
        const int cx0 = std::max(x0 - (c << kShift), 0);
        const int cx1 = std::min(x1 - (c << kShift), kTile - 1);
        for (int w = t0 >> 6; w <= t1 >> 6; ++w) {
            std::uint64_t open = bitsFrom(std::max(t0 - w * 64, 0), std::min(t1 - w * 64, 63)) & ~opaque[w];
            while (open) {
                const int t = w * 64 + __builtin_ctzll(open);
                open &= open - 1;
                const std::uint64_t need = tileBits(cx0, cx1, std::max(y0 - (t << kShift), 0),
                                                    std::min(y1 - (t << kShift), kTile - 1));
                const std::uint64_t missing = need & ~pixels[t];
                if (!missing)
                    continue;
                // The rows and columns of the missing pixels.
                std::uint64_t folded = missing | (missing >> 32);
                // Folding the eight rows together leaves in the low byte a bit for each column
                // with a missing pixel in some row. It is not zero, as missing is not, which the
                // bit counts below require.
                folded |= folded >> 16;
                folded |= folded >> 8;
                const int columns = int(folded & 0xff);
                const int px0 = (c << kShift) + __builtin_ctz(unsigned(columns));
                const int px1 = (c << kShift) + 31 - __builtin_clz(unsigned(columns));
                // Bit 8 y + x shifted right by 3 gives its row. Missing bits 10 and 29 span rows 1
                // to 3 and columns 2 to 5.
                const int py0 = (t << kShift) + (__builtin_ctzll(missing) >> 3);
                const int py1 = (t << kShift) + ((63 - __builtin_clzll(missing)) >> 3);
                if (fx0 > fx1) {
                    fx0 = px0, fy0 = py0, fx1 = px1, fy1 = py1;
                } else {
                    fx0 = std::min(fx0, px0), fy0 = std::min(fy0, py0);
                    fx1 = std::max(fx1, px1), fy1 = std::max(fy1, py1);
                }
            }
        }
    }
    if (fx0 > fx1)
        return QRect();
    // Back from area pixels to painter coordinates, the reverse of what clipped and the
    // subtractions above did. The bounds may also enclose opaque pixels.
    return QRect(QPoint(fx0, fy0), QPoint(fx1, fy1)).translated(m_area.topLeft() - m_offset);
}

void LayerCoverage::touched(const QRect& r)
{
    int left, top, right, bottom;
    if (!clipped(r, left, top, right, bottom))
        return;
    const int c0 = (left - m_area.left()) >> kShift;
    const int c1 = (right - m_area.left()) >> kShift;
    const int t0 = (top - m_area.top()) >> kShift;
    const int t1 = (bottom - m_area.top()) >> kShift;
    for (int c = c0; c <= c1; ++c) {
        const size_t at = size_t(c) * size_t(m_words);
        bool any = false;
        for (int w = t0 >> 6; w <= t1 >> 6; ++w) {
            // Full tiles are left out, since drawing beneath them changes nothing. No pixel is
            // read here, so several calls before a refresh cost one reading per tile.
            const std::uint64_t bits =
                bitsFrom(std::max(t0 - w * 64, 0), std::min(t1 - w * 64, 63)) & ~m_opaque[at + size_t(w)];
            m_dirty[at + size_t(w)] |= bits;
            any = any || bits;
        }
        // The flag keeps a column from entering the list twice; refresh clears it together with
        // the list.
        if (any && !m_columnDirty[size_t(c)]) {
            m_columnDirty[size_t(c)] = 1;
            m_dirtyColumns.push_back(c);
        }
    }
}

void LayerCoverage::refresh()
{
    for (const int c : m_dirtyColumns) {
        const size_t at = size_t(c) * size_t(m_words);
        for (int w = 0; w < m_words; ++w) {
            std::uint64_t open = m_dirty[at + size_t(w)] & ~m_opaque[at + size_t(w)];
            m_dirty[at + size_t(w)] = 0;
            while (open) {
                const int t = w * 64 + __builtin_ctzll(open);
                // The lowest set bit alone, taken before the next line removes it from open.
                const std::uint64_t bit = open & (~open + 1);
                open &= open - 1;
                std::uint64_t& pixels = m_pixels[size_t(c) * size_t(m_rows) + size_t(t)];
                pixels = readTile(c, t);
                if (pixels == kAll) {
                    // The tile's bit was clear until now, so the count drops once per tile and
                    // reaches 0 just when all of them are full.
                    m_opaque[at + size_t(w)] |= bit;
                    --m_openTiles;
                }
            }
        }
        m_columnDirty[size_t(c)] = 0;
    }
    m_dirtyColumns.clear();
}

void LayerCoverage::blitUnder(const QImage& picture, const QPoint& at)
{
    const QPoint corner = at + m_offset;
    // Cutting to both the picture and the area keeps the reads within the picture and the writes
    // within the layer. The tile bits are not updated here; they show these pixels only after
    // touched and refresh.
    const QRect target = QRect(corner, picture.size()) & m_area;
    if (target.isEmpty())
        return;
    for (int y = target.top(); y <= target.bottom(); ++y) {
        // Moved back by the corner's x so that both rows are indexed by the layer's x: with the
        // corner at 100, from[100] is the picture's first pixel.
        const auto* from =
            reinterpret_cast<const std::uint32_t*>(picture.constScanLine(y - corner.y())) - corner.x();
        auto* to = reinterpret_cast<std::uint32_t*>(m_bits + y * m_stride);
        for (int x = target.left(); x <= target.right(); ++x)
            if (from[x] >= kOpaque && to[x] < kOpaque)
                to[x] = from[x];
    }
}
