<?php
// The account record and the page list of the site whose e-mail address and
// password match; nothing when they do not. The record's password field
// carries back the password sent: the service keeps only its hash.
require_once __DIR__ . '/../lib/passwords.php';
$email = arg('email');
$account = find_account_by_email($email);
if ($account && $account['email'] !== '' && login_allowed($account, $email, arg('password'))) {
  echo account_record(array_merge($account, ['password' => arg('password')])) . $account['pages'];
}
