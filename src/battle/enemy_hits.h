// How a member falls in battle, whatever felled it: an enemy's blow or the poison.
#pragma once

#include "core/save_record.h"

// HP 0, its queue entries freed, every status off, the down state, the defeat clock
// restarted and its command menu closed.
void KnockOutMember(int member, MemberRecord m);
