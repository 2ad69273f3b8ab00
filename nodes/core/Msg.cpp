#include "Msg.h"

namespace VLT {
namespace Interfaces {

Msg::Msg(const QString& text_, int state_, int operation_)
    : state(state_), operation(operation_), text(text_)
{
}

} // namespace Interfaces
} // namespace VLT
