/*
 * Holds every shown text in one table keyed by number, built once on first use. Numbers 51–69 are
 * parameter names, 101 upward are prompts and errors, and 198–207 are labels and controller error
 * texts. Some entries are fragments: 122 ends and 123 begins with a blank, so callers can join
 * them around another word. The numbers have gaps.
 */
#include "base/Messages.h"

#include <QHash>

namespace kx4 {

namespace {

// Every prompt, error text and parameter name that code shows, by number.
// Texts are shown exactly as they stand here, blanks and quotes included.
const QHash<int, QString>& messageTable() {
    // A function-local static, built once on the first call; C++ makes that initialisation run
    // only once.
    static const QHash<int, QString> table = {
        {51, QStringLiteral("Speed Multiplier")},
        {52, QStringLiteral("Acceleration Rate")},
        {53, QStringLiteral("Deceleration Rate")},
        {54, QStringLiteral("Start Speed")},
        {55, QStringLiteral("Drive Speed 1")},
        {56, QStringLiteral("Drive Speed 2")},
        {57, QStringLiteral("Drive Speed 3")},
        {58, QStringLiteral("Drive Speed 4")},
        {59, QStringLiteral("Post Timer 1")},
        {60, QStringLiteral("Post Timer 2")},
        {61, QStringLiteral("Post Timer 3")},
        {62, QStringLiteral("Home Search Low Speed")},
        {63, QStringLiteral("Home Search High Speed")},
        {64, QStringLiteral("Home Search Offset")},
        {65, QStringLiteral("Soft Ware Limit +")},
        {66, QStringLiteral("Soft Ware Limit -")},
        {67, QStringLiteral("End Pulse Width(msec)")},
        {68, QStringLiteral("Pulse Scale Numerator")},
        {69, QStringLiteral("Pulse Scale Denominator")},
        {101, QStringLiteral("There is no response.")},
        {103, QStringLiteral("Cominucation Open Error.")},
        {104, QStringLiteral("Do you stop upload?")},
        {106, QStringLiteral("Paramater Upload.")},
        {107, QStringLiteral("Program Upload.")},
        {108, QStringLiteral("Paramater Download.")},
        {109, QStringLiteral("Program Download.")},
        {110, QStringLiteral("Do you stop to read file?")},
        {111, QStringLiteral("Do you stop to Write file?")},
        {112, QStringLiteral("Please select Axis.")},
        {113, QStringLiteral("Please input numcer from 0 to 63 for REG.")},
        {114, QStringLiteral("Do you need chang data on grid?")},
        {115, QStringLiteral("May I delete the last data?")},
        {116, QStringLiteral("Please input number.")},
        {117, QStringLiteral("Please input number within the limits.")},
        {118, QStringLiteral("Device was removed.")},
        {119, QStringLiteral("File read error.")},
        {120, QStringLiteral("This data is necessary marked off by \"-\".")},
        {121, QStringLiteral("Error is occurred while Program Downloading.")},
        {122, QStringLiteral("Communication setup of the ")},
        {123, QStringLiteral(" is rewritten.")},
        {124, QStringLiteral("There are any empty item.")},
        {125, QStringLiteral("Do you need to save this data?")},
        {126, QStringLiteral("Which you select Download or to save to file?")},
        {127, QStringLiteral("This filename have wrong suffix. May I save?")},
        {128, QStringLiteral("This program already sterted up. Do you need another?")},
        {135, QStringLiteral("Break signal was received.")},
        {137, QStringLiteral("Port Overrun error")},
        {139, QStringLiteral("Parity error")},
        {140, QStringLiteral("Send buffer Full")},
        {141, QStringLiteral("Device control block of Port was received.")},
        {142, QStringLiteral("X Axis is already driving now.")},
        {143, QStringLiteral("Y Axis is already driving now.")},
        {144, QStringLiteral("Error while the System is started. Would you stop the System?")},
        {145, QStringLiteral("Finish?")},
        {146, QStringLiteral(
                  "Upload was unsuccessful because of no response. Please Put Upload again.")},
        {147, QStringLiteral(
                  "Download was unsuccessful because of no response. Please Put Download again.")},
        {148, QStringLiteral("Minimum Error")},
        {149, QStringLiteral("Maximum Error")},
        {150, QStringLiteral("This data file is not right by style.")},
        {151, QStringLiteral("Communication response error. Please upload.")},
        {152, QStringLiteral("Present Register is Editing. Push \"Enter\" or \"Reset\" Button.")},
        {153,
         QStringLiteral(
             "This parameter influences all position data. Changing this parameter value on the "
             "way of your system development is not recommended. Are you change this parameter?")},
        {198, QStringLiteral("Axis:")},
        {199, QStringLiteral("regNo.:")},
        {200, QStringLiteral("Software Limit + Error.")},
        {201, QStringLiteral("Software Limit - Error.")},
        {202, QStringLiteral("Hardware Limit + Error.")},
        {203, QStringLiteral("Hardware Limit - Error.")},
        {204, QStringLiteral("Alarm Error.")},
        {205, QStringLiteral("EMG Error.")},
        {206, QStringLiteral("Program Error. ")},
        {207, QStringLiteral("Home Error.")},
    };
    return table;
}

}  // namespace

QString LoadMessage(int number) {
    // An unknown number gives an empty string, not a failure, so a missing entry shows as blank
    // text.
    return messageTable().value(number);
}

}  // namespace kx4
