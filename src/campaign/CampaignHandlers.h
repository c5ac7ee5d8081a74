#pragma once
// The campaign's and the atlas's server messages.

// Fills the campaign's rows of the handler table.
void registerCampaignHandlers();
