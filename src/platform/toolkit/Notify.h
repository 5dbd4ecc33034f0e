// Whether setting a control's value tells its listeners.
#pragma once

namespace toolkit {

enum class Notify { Yes, No };

}  // namespace toolkit
