#include "varsel/VarSelNoiseRecord.h"

namespace VLT {
namespace Interfaces {

VarSelNoiseRecord::~VarSelNoiseRecord() = default;

} // namespace Interfaces
} // namespace VLT
