// Paints every embedded image and writes the image table as C++ source:
//   morvane_imagegen <table.cpp> [<png directory>]
// The pixel data of each image are compressed as qCompress() does it, so that
// the program decodes them with qUncompress(). With a directory, each image is
// also written there as a PNG file for review.

#include "artwork.h"
#include "icons.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QSaveFile>
#include <QTextStream>
#include <QtEndian>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

using art::IconForm;
using art::IconSet;

struct Entry
{
    const char* key;
    int width;
    int height;
    bool alpha;
    std::function<QImage()> paint;
};

Entry icon(const char* key, IconSet set, IconForm form, int size)
{
    return {key, size, size, true, [=] { return art::icon(set, form, size); }};
}

// The table in storage order. Keys are matched exactly, letter case and
// extension included.
std::vector<Entry> table()
{
    constexpr int S = 20;
    constexpr int L = 28;
    constexpr IconForm P = IconForm::Plain;
    constexpr IconForm A = IconForm::Active;
    constexpr IconForm D = IconForm::Disabled;
    constexpr IconForm N = IconForm::Pressed;
    using art::ButtonLook;
    return {
        icon("BaseCalls_s.PNG", IconSet::BaseCalls, P, S),
        icon("BaseCallsA_s.PNG", IconSet::BaseCalls, A, S),
        icon("BaseCallsD_s.PNG", IconSet::BaseCalls, D, S),
        icon("BaseCallsDn1_S.png", IconSet::BaseCalls, N, S),
        icon("BaseNumbers_s.PNG", IconSet::BaseNumbers, P, S),
        icon("BaseNumbersA_s.PNG", IconSet::BaseNumbers, A, S),
        icon("BaseNumbersD_s.PNG", IconSet::BaseNumbers, D, S),
        icon("BaseNumbersDn1_S.png", IconSet::BaseNumbers, N, S),
        icon("ChromatInfo_s.PNG", IconSet::ChromatInfo, P, S),
        icon("ChromatInfoA_s.PNG", IconSet::ChromatInfo, A, S),
        icon("ChromatInfoD_s.PNG", IconSet::ChromatInfo, D, S),
        icon("ChromatInfoDn1_S.png", IconSet::ChromatInfo, N, S),
        icon("Quality_s.PNG", IconSet::Quality, P, S),
        icon("QualityA_s.PNG", IconSet::Quality, A, S),
        icon("QualityD_s.PNG", IconSet::Quality, D, S),
        icon("QualityDn1_S.png", IconSet::Quality, N, S),
        icon("StandardView_s.PNG", IconSet::StandardView, P, S),
        icon("StandardViewA_s.PNG", IconSet::StandardView, A, S),
        icon("StandardViewD_s.PNG", IconSet::StandardView, D, S),
        icon("StandardViewDn1_S.png", IconSet::StandardView, N, S),
        icon("WrappedView_s.PNG", IconSet::WrappedView, P, S),
        icon("WrappedViewA_s.PNG", IconSet::WrappedView, A, S),
        icon("WrappedViewD_s.PNG", IconSet::WrappedView, D, S),
        icon("WrappedViewDn1_S.png", IconSet::WrappedView, N, S),
        icon("fileopen_s.PNG", IconSet::FileOpen, P, S),
        icon("fileopenA_s.PNG", IconSet::FileOpen, A, S),
        icon("fileopenDn1_S.png", IconSet::FileOpen, N, S),
        icon("Print_s.PNG", IconSet::Print, P, S),
        icon("PrintA_s.PNG", IconSet::Print, A, S),
        icon("PrintD_s.PNG", IconSet::Print, D, S),
        icon("PrintDn1_s.PNG", IconSet::Print, N, S),
        icon("Save_S.PNG", IconSet::Save, P, S),
        icon("SaveA_S.PNG", IconSet::Save, A, S),
        icon("SaveD_S.PNG", IconSet::Save, D, S),
        icon("SaveDn1_S.PNG", IconSet::Save, N, S),
        {"Win_App_16.PNG", 16, 16, true, art::windowIcon},
        icon("RevComp_S.PNG", IconSet::RevComp, P, S),
        icon("RevCompA_S.PNG", IconSet::RevComp, A, S),
        icon("RevCompD_S.PNG", IconSet::RevComp, D, S),
        icon("RevCompDn1_S.PNG", IconSet::RevComp, N, S),
        {"TinyDovrenta_G.PNG", 73, 28, false, [] { return art::makerButton(ButtonLook::Plain, true); }},
        {"TinyDovrentaA_G.PNG", 73, 28, false, [] { return art::makerButton(ButtonLook::Active, true); }},
        icon("BaseCalls.PNG", IconSet::BaseCalls, P, L),
        icon("BaseCallsDn1.png", IconSet::BaseCalls, N, L),
        icon("BaseCallsA.PNG", IconSet::BaseCalls, A, L),
        icon("BaseCallsD.PNG", IconSet::BaseCalls, D, L),
        icon("BaseNumbers.PNG", IconSet::BaseNumbers, P, L),
        icon("BaseNumbersDn1.png", IconSet::BaseNumbers, N, L),
        icon("BaseNumbersA.PNG", IconSet::BaseNumbers, A, L),
        icon("BaseNumbersD.PNG", IconSet::BaseNumbers, D, L),
        icon("ChromatInfo.PNG", IconSet::ChromatInfo, P, L),
        icon("ChromatInfoDn1.png", IconSet::ChromatInfo, N, L),
        icon("ChromatInfoA.PNG", IconSet::ChromatInfo, A, L),
        icon("ChromatInfoD.PNG", IconSet::ChromatInfo, D, L),
        icon("Quality.PNG", IconSet::Quality, P, L),
        icon("QualityDn1.png", IconSet::Quality, N, L),
        icon("QualityA.PNG", IconSet::Quality, A, L),
        icon("QualityD.PNG", IconSet::Quality, D, L),
        icon("StandardView.PNG", IconSet::StandardView, P, L),
        icon("StandardViewDn1.png", IconSet::StandardView, N, L),
        icon("StandardViewA.PNG", IconSet::StandardView, A, L),
        icon("StandardViewD.PNG", IconSet::StandardView, D, L),
        icon("WrappedView.PNG", IconSet::WrappedView, P, L),
        icon("WrappedViewDn1.png", IconSet::WrappedView, N, L),
        icon("WrappedViewA.PNG", IconSet::WrappedView, A, L),
        icon("WrappedViewD.PNG", IconSet::WrappedView, D, L),
        icon("fileopen.PNG", IconSet::FileOpen, P, L),
        icon("fileopenDn1.png", IconSet::FileOpen, N, L),
        icon("fileopenA.PNG", IconSet::FileOpen, A, L),
        {"OriginArrowPic.PNG", 26, 18, true, art::originArrow},
        {"mrv.PNG", 349, 235, false, art::aboutPicture},
        {"Dovrenta.PNG", 136, 25, false, art::makerBanner},
        {"tinyDovrenta2.PNG", 73, 28, true, [] { return art::makerButton(ButtonLook::Plain, false); }},
        {"tinyDovrenta2_Dn1.png", 73, 28, false, [] { return art::makerButton(ButtonLook::Pressed, true); }},
        {"tinyDovrenta2A.PNG", 73, 28, true, [] { return art::makerButton(ButtonLook::Active, false); }},
        {"splash.PNG", 320, 240, false, art::splash},
        {"logo.PNG", 208, 77, true, art::logo},
        icon("Print.PNG", IconSet::Print, P, L),
        icon("PrintDn1.PNG", IconSet::Print, N, L),
        icon("PrintA.PNG", IconSet::Print, A, L),
        icon("PrintD.PNG", IconSet::Print, D, L),
        icon("Save.PNG", IconSet::Save, P, L),
        icon("SaveDn1.PNG", IconSet::Save, N, L),
        icon("SaveA.PNG", IconSet::Save, A, L),
        icon("SaveD.PNG", IconSet::Save, D, L),
        icon("RevComp.PNG", IconSet::RevComp, P, L),
        icon("RevCompDn1.PNG", IconSet::RevComp, N, L),
        icon("RevCompA.PNG", IconSet::RevComp, A, L),
        icon("RevCompD.PNG", IconSet::RevComp, D, L),
    };
}

// The pixels as 0xAARRGGBB values, least significant byte first; an opaque
// image gets full alpha everywhere.
QByteArray pixelBytes(const QImage& painted, bool alpha)
{
    const QImage image = alpha ? painted.convertToFormat(QImage::Format_ARGB32)
                               : painted.convertToFormat(QImage::Format_RGB32);
    QByteArray bytes(qsizetype(image.width()) * image.height() * 4, Qt::Uninitialized);
    char* out = bytes.data();
    for (int y = 0; y < image.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const quint32 pixel = alpha ? line[x] : (line[x] | 0xff000000u);
            qToLittleEndian<quint32>(pixel, out);
            out += 4;
        }
    }
    return bytes;
}

void writeBytes(QTextStream& out, const QByteArray& bytes)
{
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        if (i % 24 == 0)
            out << "\n   ";
        out << ' ' << unsigned(static_cast<unsigned char>(bytes[i])) << ',';
    }
    out << '\n';
}

bool run(const QString& tablePath, const QString& pngDir)
{
    if (!pngDir.isEmpty() && !QDir().mkpath(pngDir)) {
        std::fprintf(stderr, "cannot create %s\n", qPrintable(pngDir));
        return false;
    }

    QSaveFile file(tablePath);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Text)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(tablePath));
        return false;
    }
    QTextStream out(&file);
    out << "// Made by morvane_imagegen at build time. Do not edit.\n\n"
        << "#include \"embeddedimages.h\"\n\nnamespace {\n";

    const std::vector<Entry> entries = table();
    std::vector<qsizetype> sizes;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        const QImage image = entry.paint();
        if (image.width() != entry.width || image.height() != entry.height) {
            std::fprintf(stderr, "%s: painted %dx%d, table says %dx%d\n", entry.key, image.width(),
                         image.height(), entry.width, entry.height);
            return false;
        }
        if (!pngDir.isEmpty()) {
            const QImage png = entry.alpha ? image : image.convertToFormat(QImage::Format_RGB32);
            if (!png.save(QDir(pngDir).filePath(QString::fromUtf8(entry.key)), "PNG")) {
                std::fprintf(stderr, "cannot write %s\n", entry.key);
                return false;
            }
        }
        const QByteArray compressed = qCompress(pixelBytes(image, entry.alpha), 9);
        sizes.push_back(compressed.size());
        out << "\n// " << entry.key << "\nconst unsigned char image" << i << "[] = {";
        writeBytes(out, compressed);
        out << "};\n";
    }

    out << "\n} // namespace\n\nconst EmbeddedImage gEmbeddedImages[] = {\n";
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const Entry& entry = entries[i];
        out << "    {" << entry.width << ", " << entry.height << ", 32, image" << i << ", "
            << sizes[i] << "ul, 0, nullptr, " << (entry.alpha ? "true" : "false") << ", \""
            << entry.key << "\"},\n";
    }
    out << "    {0, 0, 0, nullptr, 0ul, 0, nullptr, false, nullptr},\n};\n";
    out.flush();
    if (!file.commit()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(tablePath));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2 || args.size() > 3) {
        std::fprintf(stderr, "usage: morvane_imagegen <table.cpp> [<png directory>]\n");
        return 2;
    }
    return run(args.at(1), args.size() > 2 ? args.at(2) : QString()) ? 0 : 1;
}
