<?php
// Account passwords: kept as hashes only, checked with a limit on wrong
// tries, and a forgotten one answered with a temporary password that does not
// replace the real one until it is used.
require_once __DIR__ . '/db.php';

const WRONG_TRIES_ALLOWED = 5;
const WRONG_TRIES_WINDOW = 600;      // seconds
const TEMPORARY_PASSWORD_LIFE = 3600;

function password_for_storage(string $password): string {
  return $password === '' ? '' : password_hash($password, PASSWORD_DEFAULT);
}

// A password stored before the service kept hashes is still accepted once,
// and its hash takes its place.
function stored_password_matches(string $unixname, string $stored, string $given): bool {
  if ($stored === '' || $given === '') return false;
  if (password_get_info($stored)['algo'] !== null) return password_verify($given, $stored);
  if (!hash_equals($stored, $given)) return false;
  update_account($unixname, ['password' => password_for_storage($given)]);
  return true;
}

function too_many_wrong_tries(string $email): bool {
  $query = db()->prepare('SELECT COUNT(*) FROM login_failures WHERE email = lower(?) AND at > ?');
  $query->execute([trim($email), time() - WRONG_TRIES_WINDOW]);
  return (int)$query->fetchColumn() >= WRONG_TRIES_ALLOWED;
}

// Whether `$given` opens `$account`: its password, or a temporary one mailed
// within the last hour (which then becomes its password). After five wrong
// tries for one address in ten minutes, nothing opens it for ten minutes.
function login_allowed(array $account, string $email, string $given): bool {
  if (too_many_wrong_tries($email)) return false;
  $name = $account['unixname'];
  if (stored_password_matches($name, $account['password'], $given)) {
    db()->prepare('DELETE FROM login_failures WHERE email = lower(?)')->execute([trim($email)]);
    return true;
  }
  if ($account['resetpassword'] !== '' && (int)$account['resetuntil'] >= time()
      && password_verify($given, $account['resetpassword'])) {
    update_account($name, ['password' => password_for_storage($given), 'resetpassword' => '', 'resetuntil' => 0]);
    db()->prepare('DELETE FROM login_failures WHERE email = lower(?)')->execute([trim($email)]);
    return true;
  }
  db()->prepare('INSERT INTO login_failures (email, at) VALUES (lower(?), ?)')->execute([trim($email), time()]);
  return false;
}

// A temporary password for the mail, kept as a hash beside the real one.
function new_temporary_password(string $unixname): string {
  $password = rtrim(strtr(base64_encode(random_bytes(9)), '+/', 'xy'), '=');
  update_account($unixname, ['resetpassword' => password_for_storage($password),
                             'resetuntil' => time() + TEMPORARY_PASSWORD_LIFE]);
  return $password;
}
