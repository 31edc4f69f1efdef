/*
 * Names the consent states; Obtained covers declining as well as accepting.
 */
#pragma once

namespace sdk::ads {

enum class ConsentStatus { Unknown, NotRequired, Required, Obtained };

} // namespace sdk::ads
