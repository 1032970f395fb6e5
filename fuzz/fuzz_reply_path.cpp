// Received bytes through the link's line reader and the reply dispatcher into
// the controller state and the displays, as the serial port delivers them.
//
// Input: byte 0 chooses the model (value % 3) and the size of the deliveries
// (value / 3 % 17: 1 to 16 bytes at a time, 0 all at once); byte 1 chooses
// the unit scale of both axes; the rest are the received bytes.
#include <QCoreApplication>
#include <array>
#include <optional>
#include <utility>

#include "FuzzSupport.h"
#include "base/Prompter.h"
#include "link/Host.h"
#include "link/SerialPort.h"
#include "parameters/ParameterStore.h"

namespace {

// A port that only delivers what it is given.
class DeliveringPort : public kx4::SerialPort {
public:
    OpenResult open(const QString&, int) override { return {}; }
    void close() override {}
    bool isOpen() const override { return true; }
    void write(const QByteArray&) override {}
    QByteArray readAll() override { return std::exchange(received_, {}); }
    void discardBuffers() override { received_.clear(); }
    void drain() override {}
    std::optional<kx4::LineCounters> lineCounters() const override { return std::nullopt; }

    void deliver(const QByteArray& bytes) {
        received_ += bytes;
        emit readyRead();
    }

private:
    QByteArray received_;
};

class DefaultAnswers : public kx4::Prompter {
public:
    kx4::Answer show(const kx4::Prompt& prompt) override { return prompt.defaultAnswer; }
};

constexpr std::array<const char*, 3> kModels{"KX4S1A", "KX4S1AU", "KX4S2AU"};

// Numerator and denominator of the unit scale: the usual one, the limits of
// the editor, and values only a damaged data file brings.
struct Scale {
    double numerator, denominator;
};
constexpr std::array<Scale, 8> kScales{{{1000, 1000},
                                        {1, 1},
                                        {65535, 1},
                                        {1, 65535},
                                        {0, 1000},
                                        {1000, 0},
                                        {-7, 3},
                                        {2147483647.0, -2147483648.0}}};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kx4fuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kx4fuzz::InputBytes input(data, size);
    const std::uint8_t choice = input.byte();
    const Scale scale = kScales[input.byte() % kScales.size()];
    const QByteArray received = input.rest();

    DeliveringPort port;
    DefaultAnswers prompter;
    kx4::ParameterStore parameters;
    kx4::Host host(port, prompter, parameters);
    const kx4::ControllerState& state = host.state;
    host.dispatcher.setModelName(QLatin1String(kModels[choice % kModels.size()]));
    for (int axis : {0, 1}) {
        parameters.setParamValue(axis, 18, scale.numerator);
        parameters.setParamValue(axis, 19, scale.denominator);
    }
    QString modelSetUp;
    QObject::connect(&host, &kx4::Host::modelToSetUp,
                     [&modelSetUp](const QString& model) { modelSetUp = model; });

    const int chunk = choice / kModels.size() % 17;
    const qsizetype step = chunk == 0 ? qMax<qsizetype>(received.size(), 1) : chunk;
    for (qsizetype at = 0; at < received.size(); at += step) {
        port.deliver(received.mid(at, step));
        // Lines are dispatched from a queued call, as in the running program.
        QCoreApplication::sendPostedEvents();
    }

    kx4fuzz::expect(state.ModelName().startsWith(QLatin1String("KX4S")), "the model stays a model");
    kx4fuzz::expect(modelSetUp.isEmpty() || modelSetUp == state.ModelName(),
                    "the windows are set up for the model of the last VER reply");
    kx4fuzz::expect(host.registers.RegisterReply().isEmpty() ||
                        host.registers.RegisterReply().size() < kx4::LineReader::kMaxLineLength,
                    "a register reply is a whole line");
    return 0;
}
