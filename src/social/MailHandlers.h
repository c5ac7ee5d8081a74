#pragma once
// Reply handlers of friends, letters, mail and the award centre; their rows belong to the social
// family that registerSocialHandlers fills.

namespace MailHandlers {

void registerMailHandlers();

}  // namespace MailHandlers
