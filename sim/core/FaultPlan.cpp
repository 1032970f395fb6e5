/*
 * Parses fault specs into a list and applies them to replies. plan visits each fault whose prefix
 * begins the command, in the order added. Along the way it sums delays, sets pieces, rewrites or
 * drops the text, and then cuts the CR-ended line. Nth and late faults keep counters in seen, so
 * plan changes state and must be called once per reply.
 */
#include "FaultPlan.h"

#include <QStringList>
#include <algorithm>

namespace kx4sim {

namespace {

constexpr int OverlongLength = 60;  // the host drops lines of 50 characters or more
constexpr char Noise[] = "~#?!*@%&";

struct KindInfo {
    const char* name;
    int numbers;  // leading numeric arguments, all required
};

}  // namespace

bool FaultPlan::add(const QString& spec, QString* error) {
    // Text before the first '=' is the name and the rest is the arguments; "split=3,10,IXR" gives
    // "split" and "3,10,IXR".
    const QString name = spec.section(QLatin1Char('='), 0, 0).trimmed();
    const bool hasArgs = spec.contains(QLatin1Char('='));
    const QString args = spec.section(QLatin1Char('='), 1);

    static const std::pair<Kind, KindInfo> kinds[] = {
        {Kind::Silence, {"silence", 0}},   {Kind::Nth, {"nth", 1}},
        {Kind::Delay, {"delay", 1}},       {Kind::Garbage, {"garbage", 0}},
        {Kind::Overlong, {"overlong", 0}}, {Kind::Split, {"split", 2}},
        {Kind::Ignore, {"ignore", 0}},     {Kind::Late, {"late", 1}},
    };
    const auto* found = std::find_if(std::begin(kinds), std::end(kinds), [&](const auto& k) {
        return name == QLatin1String(k.second.name);
    });
    auto fail = [&](const QString& why) {
        if (error) *error = why;
        return false;
    };
    if (found == std::end(kinds)) return fail(QStringLiteral("unknown fault \"%1\"").arg(name));

    Fault fault;
    fault.kind = found->first;
    QStringList fields = hasArgs ? args.split(QLatin1Char(',')) : QStringList();
    const int numbers = found->second.numbers;
    if (fields.size() < numbers)
        return fail(QStringLiteral("%1 needs %2 number(s)").arg(name).arg(numbers));
    for (int i = 0; i < numbers; ++i) {
        bool ok = false;
        const int v = fields[i].trimmed().toInt(&ok);
        // Only delay and late accept 0, so "nth=0" is refused, and so is a split with a pause of
        // 0.
        const bool zeroAllowed = fault.kind == Kind::Delay || fault.kind == Kind::Late;
        if (!ok || v < 0 || (!zeroAllowed && v == 0)) {
            return fail(QStringLiteral("bad number \"%1\" in %2").arg(fields[i], name));
        }
        (i == 0 ? fault.a : fault.b) = v;
    }
    // The prefix is the rest, commas and all.
    fault.prefix = fields.mid(numbers).join(QLatin1Char(',')).trimmed();
    faults_.push_back(fault);
    return true;
}

bool FaultPlan::ignoresWrite(const QString& command) const {
    if (!command.startsWith(QLatin1String("IXS")) && !command.startsWith(QLatin1String("IHS")))
        return false;
    return std::any_of(faults_.begin(), faults_.end(), [&](const Fault& f) {
        return f.kind == Kind::Ignore && command.startsWith(f.prefix);
    });
}

std::vector<FaultPlan::Piece> FaultPlan::plan(const QString& command, const QString& reply) {
    QByteArray line = reply.toLatin1();
    int delay = 0;
    int pieces = 1;
    int pause = 0;
    bool outOfTurn = false;
    for (Fault& f : faults_) {
        if (!command.startsWith(f.prefix)) continue;
        switch (f.kind) {
            case Kind::Silence:
                return {};
            case Kind::Nth:
                // Counts matches. With nth=3, the first two go unanswered, and the third resets
                // seen to 0 and is answered.
                if (++f.seen < f.a) return {};
                f.seen = 0;
                break;
            case Kind::Delay:
                delay += f.a;
                break;
            case Kind::Garbage: {
                QByteArray noise;
                // The noise is at least 8 characters long, cycling through the table; a
                // 3-character reply becomes 8 characters and a 12-character reply stays 12.
                for (int i = 0; i < std::max<int>(8, int(line.size())); ++i) {
                    noise += Noise[i % (sizeof(Noise) - 1)];
                }
                line = noise;
                break;
            }
            case Kind::Overlong:
                // leftJustified pads with '#' up to 60 characters but never cuts a longer reply.
                line = line.leftJustified(OverlongLength, '#');
                break;
            case Kind::Split:
                pieces = f.a;
                pause = f.b;
                break;
            case Kind::Ignore:  // acts on the register, not on the reply
                break;
            case Kind::Late:
                // After its first match a late fault is used up, and later matches pass through it
                // untouched.
                if (f.seen > 0) break;  // spent
                f.seen = 1;
                delay += f.a;
                outOfTurn = true;
                break;
        }
    }
    line += '\r';
    // The CR counts toward the length, and capping pieces at that length keeps every piece at
    // least one byte.
    pieces = std::min<int>(pieces, int(line.size()));
    std::vector<Piece> out;
    const int size = int(line.size());
    for (int i = 0; i < pieces; ++i) {
        // Integer cut points spread the bytes evenly: "POS 100\r" (8 bytes) in 3 pieces is cut at
        // 0, 2, 5 and 8. Only the first piece carries the summed delay; each later piece waits the
        // split pause.
        const int from = size * i / pieces;
        const int to = size * (i + 1) / pieces;
        out.push_back({line.mid(from, to - from), i == 0 ? delay : pause, outOfTurn});
    }
    return out;
}

}  // namespace kx4sim
