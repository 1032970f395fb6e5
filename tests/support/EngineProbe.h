#pragma once

#include <QList>
#include <QStringList>
#include <functional>
#include <optional>

#include "base/CancelToken.h"
#include "files/ControllerImage.h"
#include "files/TransferEngine.h"
#include "link/Host.h"
#include "program/ProgramTable.h"

namespace kx4test {

// Runs the transfer engine for a test, without any window: records the
// stages and the registers as they start, cancels before a chosen register,
// and says whether to go on after register data that is no value.
class EngineProbe : public kx4::TransferObserver {
public:
    explicit EngineProbe(kx4::Host& host) : host_(host) {}

    void stageStarted(const kx4::TransferStage& stage) override { stages << stage; }
    void registerStarted(const kx4::ImageRegister& reg) override {
        started << reg;
        if (onRegister) onRegister();
        if (cancelBefore && *cancelBefore == reg) cancel.request();
    }
    bool continueAfterBadData(const kx4::ImageRegister& reg) override {
        badData << reg;
        return goOnAfterBadData;
    }

    static kx4::AxisFlags only(int axis) {
        kx4::AxisFlags axes{};
        axes[axis] = true;
        return axes;
    }

    kx4::TransferOutcome upload(kx4::AxisFlags paramAxes, kx4::AxisFlags programAxes) {
        kx4::TransferEngine engine(host_, *this, cancel);
        return engine.Upload(paramAxes, programAxes, data);
    }
    // The parameters of the axis as a download writes them from the settings;
    // what the values would show comes back in `messages`.
    kx4::TransferOutcome downloadParams(int axis, const kx4::ParamSettings& settings) {
        const kx4::ProgramTable none;
        const QList<kx4::ImageWrite> plan = kx4::DownloadWrites(
            host_.state, settings, none, kx4::WholeSections(only(axis)), {}, &messages);
        return download(plan);
    }
    kx4::TransferOutcome downloadPrograms(int axis, const kx4::ParamSettings& settings,
                                          const kx4::ProgramTable& table) {
        return download(kx4::DownloadWrites(host_.state, settings, table, {}, only(axis)));
    }
    kx4::TransferOutcome download(const QList<kx4::ImageWrite>& plan) {
        kx4::TransferEngine engine(host_, *this, cancel);
        return engine.Download(plan);
    }
    kx4::TransferOutcome verify(const QList<kx4::ImageWrite>& written) {
        kx4::TransferEngine engine(host_, *this, cancel);
        return engine.Verify(written);
    }

    kx4::CancelToken cancel;
    std::function<void()> onRegister;  // a progress bar to advance, say
    std::optional<kx4::ImageRegister> cancelBefore;
    bool goOnAfterBadData = true;
    kx4::UploadedData data;
    QList<kx4::TransferStage> stages;
    QList<kx4::ImageRegister> started;
    QList<kx4::ImageRegister> badData;
    QStringList messages;

private:
    kx4::Host& host_;
};

}  // namespace kx4test
