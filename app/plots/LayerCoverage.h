#pragma once
// Which pixels of a transparent layer are opaque already. Curves drawn onto
// the layer last to first, each beneath what is there, end as the same
// picture as drawn first to last over it, when every pixel they set is
// opaque; a part of a curve that falls on opaque pixels only changes
// nothing and is left out. Thousands of curves crossing the whole plot then
// cost what the few on top cost.
//
// The layer is looked at in tiles of 8 x 8 pixels, one bit a pixel: a tile's
// bits are read from the layer again only after something was drawn on it
// (touched), when the owner asks (refresh). Until then the bits may miss
// pixels drawn since, which only leaves in what could have been left out.
// Rectangles are in the painter's coordinates, shifted to the layer's by
// the offset given.

#include <QImage>
#include <QPoint>
#include <QRect>

#include <cstdint>
#include <vector>

class LayerCoverage
{
public:
    // Tracks `area` (in layer pixels) of the layer, which must be transparent
    // there to start with and of format ARGB32_Premultiplied. Pictures laid
    // beneath (blitUnder) are written into its pixels: it is reset before a
    // painter begins on it, so that its pixels are not copied away.
    void reset(QImage* layer, const QRect& area, const QPoint& offset);

    // True when every pixel of r (painter coordinates) inside the area is
    // known to be opaque.
    bool covered(const QRect& r) const;
    // The bounds of the pixels of r inside the area not known to be opaque
    // (empty when there are none); the area itself, in painter coordinates.
    QRect open(const QRect& r) const;
    QRect bounds() const { return m_area.translated(-m_offset); }
    // Something was drawn within r: its tiles are read on the next refresh.
    void touched(const QRect& r);
    // Lays a picture whose pixels are opaque or transparent beneath the
    // layer with its corner at `at` (painter coordinates): where the layer is
    // transparent inside the area it takes the picture's opaque pixels, as a
    // painter composing DestinationOver sets them.
    void blitUnder(const QImage& picture, const QPoint& at);
    void refresh();
    // Every pixel of the area is opaque.
    bool full() const { return m_openTiles == 0; }

    // The pixels a rectangle of points reaches with a margin; everything for
    // points that are not numbers or lie far outside.
    static QRect reach(double left, double top, double right, double bottom, int margin)
    {
        // Also false for NaN.
        if (left >= -kFar && right <= kFar && top >= -kFar && bottom <= kFar)
            return QRect(QPoint(floorOf(left) - margin, floorOf(top) - margin),
                         QPoint(ceilOf(right) + margin, ceilOf(bottom) + margin));
        return QRect(QPoint(-kFar, -kFar), QPoint(kFar, kFar));
    }

private:
    // Far outside any layer, and far from overflowing an int.
    static constexpr int kFar = 1 << 24;
    static int floorOf(double v)
    {
        const int i = int(v);
        return i > v ? i - 1 : i;
    }
    static int ceilOf(double v)
    {
        const int i = int(v);
        return i < v ? i + 1 : i;
    }
    // r in layer pixels, cut to the area; false when nothing is left.
    bool clipped(const QRect& r, int& left, int& top, int& right, int& bottom) const;
    // The opaque pixels of a tile as bits, row by row (bit 8 y + x).
    std::uint64_t readTile(int column, int row) const;

    const QImage* m_layer = nullptr;
    uchar* m_bits = nullptr;
    qsizetype m_stride = 0;
    QRect m_area;
    QPoint m_offset;
    int m_columns = 0;
    int m_rows = 0;
    int m_words = 0; // per tile column
    // Tiles by column: all opaque (a bit a tile) and the pixels (a word a tile).
    std::vector<std::uint64_t> m_opaque;
    std::vector<std::uint64_t> m_pixels;
    std::vector<std::uint64_t> m_dirty;
    std::vector<int> m_dirtyColumns;
    std::vector<char> m_columnDirty;
    long long m_openTiles = 0;
};
