#pragma once

#include <QString>

#include "SimModel.h"

namespace kx4sim {

// The reply lines of the controller, without the closing CR. Positions
// below count from 1 and are those the host reads.
//
//   VER KX4S2AU V1.04 AX:2,1      axis digit at 22, suffix digit at 24
//   POS 000003E8,FFFFFF9C         X hex at 5..12, Y hex at 14..21
//   SPD 00000100,00000000         X and Y speed, 8 decimal digits at 5..12, 14..21
//   IDC X07                       axis at 5, register at 6..7 (decimal)
//   ERD X0000                     axis at 5, error byte at 6..7, detail at 8..9
//   INR X08FF, 3F3F               axis at 5, status word at 6..9, second word at 12..15
//   IXR X7F,000003E8              register replies: the value after the first ","
//   IHR XE6,000A
//   IXS X7A,00000005              write acknowledgements echo the written value
//   IHS YE6,1170
namespace replies {

QString ver(SimModel model);
QString pos(qint32 x, qint32 y);
QString spd(int x, int y);
QString idc(int axis, int reg);
QString erd(int axis, quint8 error, quint8 detail);
QString inr(int axis, quint16 status, quint16 second);
// kind is "IXR", "IHR", "IXS" or "IHS"; 32-bit kinds carry 8 digits, 16-bit ones 4.
QString reg(const QString& kind, int axis, int reg, quint32 value);

}  // namespace replies
}  // namespace kx4sim
