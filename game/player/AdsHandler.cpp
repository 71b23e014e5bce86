// Settings only: the ads facade (AdsManager) does the loading and showing.
#include "game/player/AdsHandler.h"
