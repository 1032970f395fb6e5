// Any bytes as a .kxd data file, read onto the image of either model; what was
// read is written and read back, and the file written then must not change.
//
// Input: byte 0 chooses the model (bit 0: 2-axis) and how the reading answers
// its errors (bits 1 to 7, one per error, set: stop); the rest is the file.
#include <QBuffer>
#include <QDateTime>

#include "FuzzSupport.h"
#include "files/DataFileReader.h"
#include "files/DataFileWriter.h"

namespace {

kx4::DataFileImage defaultImage(const QString& model) {
    kx4::DataFileImage image;
    image.header = {model, QStringLiteral("V2.10"), QDateTime(QDate(2026, 12, 11), QTime(9, 5))};
    image.axes = {kx4::DefaultAxisFileSettings(), kx4::DefaultAxisFileSettings()};
    return image;
}

kx4::DataFileReadResult readOnto(const QByteArray& bytes, kx4::DataFileImage& image,
                                 const kx4::DataFileErrorHandler& onError) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    return kx4::ReadDataFile(buffer, image,
                             {image.header.modelName, kx4::DefaultChoiceItemCounts()}, onError);
}

QByteArray written(const kx4::DataFileImage& image) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    QString error;
    kx4fuzz::expect(kx4::WriteDataFile(buffer, image, &error), "writing to memory succeeds");
    return buffer.data();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kx4fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kx4fuzz::InputBytes input(data, size);
    const std::uint8_t choice = input.byte();
    const QString model = QLatin1String((choice & 1) ? "KX4S2AU" : "KX4S1A");
    const QByteArray file = input.rest();

    int errors = 0;
    int lastLine = 0;
    const auto answer = [&](const kx4::DataFileReadError& error) {
        kx4fuzz::expect(error.line >= lastLine && error.line > 0,
                        "errors come in the order of their lines");
        lastLine = error.line;
        const bool stop = (choice >> (1 + errors % 7)) & 1;
        ++errors;
        return stop;
    };
    kx4::DataFileImage image = defaultImage(model);
    const kx4::DataFileReadResult result = readOnto(file, image, answer);
    if (result.header != kx4::DataFileHeaderCheck::Passed) {
        kx4fuzz::expect(image == defaultImage(model), "a refused file changes nothing");
        return 0;
    }
    kx4fuzz::expect(image.header == defaultImage(model).header, "the header is never changed");

    // What the program writes it reads back the same.
    const QByteArray first = written(image);
    kx4::DataFileImage again = defaultImage(model);
    const kx4::DataFileReadResult reread = readOnto(first, again, {});
    kx4fuzz::expect(reread.header == kx4::DataFileHeaderCheck::Passed, "a written file passes");
    kx4fuzz::expect(written(again) == first, "a written file reads back as it was written");
    return 0;
}
