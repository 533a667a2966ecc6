#include "engine/GranularPitchShift.h"

namespace Morv
{

template class GranularPitchShift<8000>;

} // namespace Morv
