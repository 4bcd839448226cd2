<?php
// Mails a temporary password into the outbox and answers "done". The real
// password is kept only as a hash, so it cannot be mailed; the temporary one
// works for an hour and replaces it when used, so a stranger asking for the
// mail cannot lock the owner out.
require_once __DIR__ . '/../lib/passwords.php';
$account = find_account_by_email(arg('email'));
if ($account) {
  if (!is_dir(outbox_dir())) mkdir(outbox_dir(), 0700, true);
  $password = new_temporary_password($account['unixname']);
  $mail = "To: {$account['email']}\nSubject: Your Moxa password\n\n"
        . "Your temporary password for the site {$account['unixname']} is: {$password}\n"
        . "It works for one hour and then becomes your password when you log in with it.\n";
  $file = outbox_dir() . '/' . date('Ymd-His') . '-' . bin2hex(random_bytes(4)) . '.txt';
  file_put_contents($file, $mail);
  echo 'done';
}
