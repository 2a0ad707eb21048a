// Paints the client's icon, a cartridge with a download arrow on its label, at
// the six sizes the window system asks for, and bundles them into an .ico for
// the Windows resource script.
//
//   n64-draw-icon <output folder>
//
// Writes n64dumper-<size>.png for 16, 32, 48, 64, 128, 256 and n64dumper.ico.

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cstdio>
#include <vector>

namespace {

const int SIZES[] = {16, 32, 48, 64, 128, 256};

// Drawn on a 256-unit canvas and scaled, so every size keeps the proportions;
// the grip ridges are left out where they would blur into the body.
QImage paintIcon(int size)
{
    QImage image(size, size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(size / 256.0, size / 256.0);

    QPainterPath grip;
    grip.addRoundedRect(QRectF(24, 20, 208, 72), 18, 18);
    QPainterPath body;
    body.addRoundedRect(QRectF(40, 70, 176, 166), 12, 12);
    const QPainterPath shell = grip.united(body);

    QLinearGradient shellFill(0, 20, 0, 236);
    shellFill.setColorAt(0, QColor(0x5a, 0x5f, 0x6a));
    shellFill.setColorAt(1, QColor(0x2b, 0x2d, 0x33));
    p.setPen(QPen(QColor(0x16, 0x17, 0x1b), size < 48 ? 12 : 6));
    p.setBrush(shellFill);
    p.drawPath(shell);

    if (size >= 48) {
        for (int y = 34; y <= 78; y += 11) {
            p.setPen(QPen(QColor(0x1c, 0x1e, 0x23), 4));
            p.drawLine(QPointF(46, y), QPointF(210, y));
            p.setPen(QPen(QColor(0x74, 0x79, 0x85), 2));
            p.drawLine(QPointF(46, y + 3), QPointF(210, y + 3));
        }
    }

    QLinearGradient labelFill(0, 104, 0, 214);
    labelFill.setColorAt(0, QColor(0xf4, 0xb9, 0x3a));
    labelFill.setColorAt(1, QColor(0xe0, 0x55, 0x2b));
    p.setPen(Qt::NoPen);
    p.setBrush(labelFill);
    p.drawRoundedRect(QRectF(60, 104, 136, 110), 10, 10);

    QPainterPath shaft;
    shaft.addRect(QRectF(114, 116, 28, 50));
    QPainterPath head;
    head.addPolygon(QPolygonF({QPointF(88, 160), QPointF(168, 160), QPointF(128, 202)}));
    head.closeSubpath();
    p.setBrush(Qt::white);
    p.drawPath(shaft.united(head));
    return image;
}

void put16(QByteArray &out, quint16 v)
{
    out.append(char(v & 0xff)).append(char(v >> 8));
}

void put32(QByteArray &out, quint32 v)
{
    put16(out, quint16(v & 0xffff));
    put16(out, quint16(v >> 16));
}

// One icon image as a 32-bit DIB: header with doubled height, BGRA rows bottom
// up, then the 1-bit AND mask (set where fully transparent) for old readers.
QByteArray dibImage(const QImage &image)
{
    const int w = image.width(), h = image.height();
    const int maskStride = ((w + 31) / 32) * 4;
    QByteArray out;
    put32(out, 40);
    put32(out, quint32(w));
    put32(out, quint32(h * 2));
    put16(out, 1);
    put16(out, 32);
    put32(out, 0); // no compression
    put32(out, quint32(w * h * 4 + maskStride * h));
    for (int i = 0; i < 4; ++i)
        put32(out, 0);
    for (int y = h - 1; y >= 0; --y) {
        for (int x = 0; x < w; ++x) {
            const QRgb px = image.pixel(x, y);
            out.append(char(qBlue(px))).append(char(qGreen(px))).append(char(qRed(px))).append(char(qAlpha(px)));
        }
    }
    for (int y = h - 1; y >= 0; --y) {
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < w; ++x)
            if (qAlpha(image.pixel(x, y)) == 0)
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        out.append(row);
    }
    return out;
}

QByteArray pngImage(const QImage &image)
{
    QByteArray out;
    QBuffer buffer(&out);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return out;
}

// The 256-pixel image is stored as PNG, as Windows expects at that size.
QByteArray icoFile(const std::vector<QImage> &images)
{
    std::vector<QByteArray> payloads;
    for (const QImage &image : images)
        payloads.push_back(image.width() >= 256 ? pngImage(image) : dibImage(image));

    QByteArray out;
    put16(out, 0);
    put16(out, 1); // icon
    put16(out, quint16(images.size()));
    quint32 offset = 6 + 16 * quint32(images.size());
    for (size_t i = 0; i < images.size(); ++i) {
        const int w = images[i].width();
        out.append(char(w >= 256 ? 0 : w)).append(char(w >= 256 ? 0 : w)); // 0 means 256
        out.append(char(0)).append(char(0));
        put16(out, 1);
        put16(out, 32);
        put32(out, quint32(payloads[i].size()));
        put32(out, offset);
        offset += quint32(payloads[i].size());
    }
    for (const QByteArray &payload : payloads)
        out.append(payload);
    return out;
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: n64-draw-icon <output folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "Could not create folder %s\n", argv[1]);
        return 1;
    }

    std::vector<QImage> images;
    for (int size : SIZES) {
        images.push_back(paintIcon(size));
        const QString path = dir.filePath(QStringLiteral("n64dumper-%1.png").arg(size));
        if (!images.back().save(path, "PNG")) {
            std::fprintf(stderr, "Could not write %s\n", qPrintable(path));
            return 1;
        }
    }
    const QString icoPath = dir.filePath(QStringLiteral("n64dumper.ico"));
    QFile ico(icoPath);
    if (!ico.open(QIODevice::WriteOnly) || ico.write(icoFile(images)) < 0) {
        std::fprintf(stderr, "Could not write %s\n", qPrintable(icoPath));
        return 1;
    }
    return 0;
}
