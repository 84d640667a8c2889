"""Log-on kinds and the password change.

  --no-guests     the guest log-on ("Guest" without password) is refused with 23
  --new-members   an unknown name without password asks for the new member's data: 18 with
                  outcome 1; the client's answer 18 (the name) creates the account (outcome 4)
                  unless the name is taken (outcome 3)

Members log on with the --user names and passwords; a wrong password is refused with 17. A
password change (20: user name, password, hint as texts, then two numbers) is reported with its
hint and numbers, never its password.
"""

import wire
from scenes import handles, option

SERVER_ID = 1
GUEST = 'guest'
NEW_MEMBER = 'new member'
MEMBER = 'member'


@option
def add_options(parser):
    parser.add_argument('--no-guests', action='store_true', help='refuse the guest log-on')
    parser.add_argument('--new-members', action='store_true',
                        help='an unknown name without password registers a new member')


def logon_kind(options, users, name, password):
    """What a log-on asks for: the guest's, a new member's or a member's."""
    if name.lower() == 'guest' and password == '':
        return GUEST
    if options.new_members and name not in users and password == '':
        return NEW_MEMBER
    return MEMBER


def outcome(value):
    """The account answer 18 with the outcome in its last header word."""
    return wire.Message(18, SERVER_ID, 0, aux2=value)


@handles(18)
async def new_member_data(session, message):
    name = wire.Reader(message.payload).text()
    users = dict(entry.split(':', 1) for entry in session.options.user)
    if name in users:
        await session.send(outcome(3))
        print('NAME TAKEN %s' % name, flush=True)
        return None
    await session.send(outcome(4))
    print('CREATED %s' % name, flush=True)
    return None


@handles(20)
async def set_password(session, message):
    data = wire.Reader(message.payload)
    name = data.text()
    data.text()
    hint = data.text()
    first = data.int32()
    second = data.int32()
    print('PASSWORD name=%s hint=%s values=%d,%d' % (name, hint, first, second), flush=True)
    return None
