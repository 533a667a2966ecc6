#include "engine/ModulatedAllpass.h"

namespace Morv
{

template class ModulatedAllpass<19200, 1024>;

} // namespace Morv
